#pragma once

#include <QString>
#include <string>

namespace kazeruno::vcl {

// The general error display: a modal box owned by the application, with the
// application title as caption, the stop icon and one OK button.

// The text shown for message: message plus "." when its last character sorts above ".".
QString ErrorDisplayText(const QString& message);

// Shows message (UTF-8) and returns when the user has closed the box; never raises.
void ShowErrorDisplay(const std::string& message) noexcept;

}  // namespace kazeruno::vcl
