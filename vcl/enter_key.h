#pragma once

class QKeyEvent;

namespace kazeruno::vcl {

// True when event is Enter as a user means it: the main Return key or the
// keypad's Enter (which X11 sends with the keypad modifier), with no other
// modifier held.
bool IsEnterKey(const QKeyEvent& event);

}  // namespace kazeruno::vcl
