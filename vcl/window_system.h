#pragma once

#include <QMargins>
#include <optional>

#include "vcl/application_arguments.h"

class QWidget;

namespace kazeruno::vcl {

// Whether display answers now: its X server or Wayland compositor accepts a
// connection (closed at once). Needs no Qt application, so that a program
// can ask before Qt would abort it for the want of one.
bool DisplayAnswers(const TDisplayName& display);

// Hands the requests queued for the window system (a new window title, say)
// to it now, without handling a single event. Does nothing off X11 and Wayland.
void FlushWindowSystem();

// Puts window on the screen as it stands now, without handling a single
// event: any tooltip taken away, the whole window drawn, and both handed to
// the window system (X11 or Wayland).
void PaintNow(QWidget& window);

// Types the top-level window a dialog and nothing else to an X11 window
// manager, which then offers it no minimise or maximise (Qt adds "normal" as
// a fallback type). Call before the window is mapped; does nothing off X11.
void TypeAsDialogAlone(QWidget& window);

// The frame the window manager put around the top-level window, as it
// announces it on X11; nothing before it has framed the window, without a
// window manager, or off X11.
std::optional<QMargins> AnnouncedFrame(const QWidget& window);

}  // namespace kazeruno::vcl
