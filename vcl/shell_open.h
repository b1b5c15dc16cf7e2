#pragma once

#include <QString>

namespace kazeruno::vcl {

// Asks the desktop to open address with the user's registered program (a web
// address in the browser). Whether that worked is not reported: the caller has
// nothing useful to do about it.
void ShellOpen(const QString& address);

}  // namespace kazeruno::vcl
