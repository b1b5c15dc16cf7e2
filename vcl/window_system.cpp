#include "vcl/window_system.h"

#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

struct wl_display;

namespace kazeruno::vcl {

namespace {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <class T>
using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <std::size_t N>
xcb_atom_t Atom(xcb_connection_t* connection, const char (&name)[N]) {
    const TXcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, N - 1, name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Qt 6.4 offers the X11 connection through its public native interface but
// has no public one for Wayland (QWaylandApplication came later): the display
// comes from the platform's private native interface, here and nowhere else.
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
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    using Flush = int (*)(wl_display*);
    if (auto flush = reinterpret_cast<Flush>(dlsym(library, "wl_display_flush")))
        flush(connection);
    dlclose(library);
}

bool WaylandAnswers(const std::string& name) {
    // A name without a folder lies in the runtime folder; without one the
    // library would only complain of it on standard error.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!name.starts_with('/') && (runtime == nullptr || *runtime == '\0'))
        return false;
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return false;  // nor could Qt's Wayland plugin run
    using Connect = wl_display* (*)(const char*);
    using Disconnect = void (*)(wl_display*);
    auto connect = reinterpret_cast<Connect>(dlsym(library, "wl_display_connect"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "wl_display_disconnect"));
    wl_display* connection = connect && disconnect ? connect(name.c_str()) : nullptr;
    if (connection)
        disconnect(connection);
    dlclose(library);
    return connection != nullptr;
}

bool X11Answers(const std::string& name) {
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace

bool DisplayAnswers(const TDisplayName& display) {
    return display.Wayland ? WaylandAnswers(display.Name) : X11Answers(display.Name);
}

void FlushWindowSystem() {
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
    else if (wl_display* connection = WaylandConnection())
        FlushWayland(connection);
}

void PaintNow(QWidget& window) {
    // QToolTip::hideText() only starts a timer, and no timer runs until the
    // caller returns to the event loop: the tip's own window goes at once.
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->inherits("QTipLabel") && topLevel->isVisible())
            topLevel->hide();
    }
    window.repaint();
    FlushWindowSystem();
}

void TypeAsDialogAlone(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    static const xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE");
    static const xcb_atom_t dialog = Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG");
    if (type == XCB_ATOM_NONE || dialog == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window.winId(), type, XCB_ATOM_ATOM, 32,
                        1, &dialog);
}

std::optional<QMargins> AnnouncedFrame(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.windowHandle())
        return std::nullopt;
    static const xcb_atom_t atom = Atom(connection, "_NET_FRAME_EXTENTS");
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const TXcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window.winId(), atom, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

}  // namespace kazeruno::vcl
