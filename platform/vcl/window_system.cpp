/*
 * Reaches the display connection behind Qt's platform plugin, to flush queued requests and, on
 * X11, to read the frame a window manager announces. FlushWindowSystem tries X11 first, then
 * Wayland. Each xcb reply is malloc'd and owned by a unique_ptr that frees it.
 */
#include "platform/vcl/window_system.h"

#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Used only as a pointer, so no Wayland header is needed.
struct wl_display;

namespace kazeruno::vcl {

namespace {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <class T>
using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    static const char kName[] = "_NET_FRAME_EXTENTS";
    const TXcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName),
                              nullptr),
        &std::free);
    // A failed request gives no reply, read as XCB_ATOM_NONE.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

wl_display* WaylandConnection() {
    if (!qGuiApp || !QGuiApplication::platformName().startsWith(u"wayland"))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                  : nullptr;
}

// The Wayland client library is Qt's plugin's, loaded with it: looked up, not
// linked, so that the program builds and runs where Qt has no Wayland plugin.
void FlushWayland(wl_display* connection) {
    // RTLD_NOLOAD only finds a library the process has loaded already.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    using Flush = int (*)(wl_display*);
    if (auto flush = reinterpret_cast<Flush>(dlsym(library, "wl_display_flush")))
        flush(connection);
    // Drops only the reference this dlopen added.
    dlclose(library);
}

}  // namespace

void FlushWindowSystem() {
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
    else if (wl_display* connection = WaylandConnection())
        FlushWayland(connection);
}

std::optional<QMargins> AnnouncedFrame(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.windowHandle())
        return std::nullopt;
    // Looked up once per process, on the first call's connection.
    static const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    // Asks for up to 4 CARDINAL items from offset 0, deleting nothing.
    const TXcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window.winId(), atom, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    // Anything but four 32-bit values reads as no frame.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so the items go in order 0, 2, 1, 3.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

}  // namespace kazeruno::vcl
