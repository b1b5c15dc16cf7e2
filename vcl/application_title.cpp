#include "vcl/application_title.h"

#include <QCoreApplication>

namespace kazeruno::vcl {

QString ApplicationTitle() {
    return QCoreApplication::applicationName();
}

void SetApplicationTitle(const QString& title) {
    // Not the display name: Qt would append that to every window's title.
    QCoreApplication::setApplicationName(title);
}

}  // namespace kazeruno::vcl
