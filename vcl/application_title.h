#pragma once

#include <QString>

namespace kazeruno::vcl {

// The application's title: the caption of the notices and of the error display.
// Kept apart from TApplication so that the boxes need not know the forms.

// The title set last, or the executable's name before any.
QString ApplicationTitle();

// Sets the title, for every box shown from now on.
void SetApplicationTitle(const QString& title);

}  // namespace kazeruno::vcl
