#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace kazeruno::vcl {

// Hands the requests queued for the window system (a new window title, say)
// to it now, without handling a single event. Does nothing off X11 and Wayland.
void FlushWindowSystem();

// The frame the window manager put around the top-level window, as it
// announces it on X11; nothing before it has framed the window, without a
// window manager, or off X11.
std::optional<QMargins> AnnouncedFrame(const QWidget& window);

}  // namespace kazeruno::vcl
