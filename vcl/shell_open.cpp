/*
 * Parses address strictly as a URL, hands it to QDesktopServices, and ignores the result.
 */
#include "vcl/shell_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace kazeruno::vcl {

void ShellOpen(const QString& address) {
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace kazeruno::vcl
