#include "platform/vcl/window_system.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

void FlushWindowSystem() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}
