#pragma once

class QWidget;

namespace kazeruno::vcl {

// Where a top-level window goes when it shows.
enum class TScreenPlacement {
    AsMoved,  // where the program moved it
    Centred   // in the centre of the screen's available area
};

// Keeps window, a top-level widget, inside its screen's available area at
// every showing: placed as placement says, then moved the least distance that
// makes it fit (its top-left corner stays inside along a side longer than the
// area). It is placed before it is mapped, with the frame it is expected to
// get (none; for a centred window, that of the window it opens over), and
// again once the window manager has framed it, with that frame. The helper
// belongs to window.
void KeepOnScreen(QWidget& window, TScreenPlacement placement);

}  // namespace kazeruno::vcl
