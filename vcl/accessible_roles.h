#pragma once

namespace kazeruno::vcl {

// Makes the layer's controls known to assistive technology by what they are,
// where Qt would take them for something else: a panel (TPanel) is a group
// named by its accessible name, so that a screen reader speaks the group when
// the focus enters it; a message box (TMessageBox) is an alert, read whole as
// it appears; a label that acts as a link (a TLabel with an OnClick) is a link
// whose press action does what a click does. Call once the QApplication
// exists; a second call changes nothing.
void UseAccessibleRoles();

// Hands what the program has told assistive technology so far (a new caption,
// say) to the accessibility bus and returns once the bus has it, without
// handling a single event: a screen reader then hears it even while the
// program is busy and answers none of its questions. Does nothing when no
// assistive technology listens; waits two seconds at most for the bus.
void FlushAccessibility();

}  // namespace kazeruno::vcl
