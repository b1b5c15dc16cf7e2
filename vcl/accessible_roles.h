#pragma once

class QWidget;

namespace kazeruno::vcl {

// Makes the layer's controls known to assistive technology by what they are,
// where Qt would take them for something else: a form (TForm) is a window,
// whose activation and new caption a screen reader follows; a panel (TPanel)
// is a group named by its accessible name, so that a screen reader speaks the
// group when the focus enters it; a message box (TMessageBox) is an alert,
// read whole as it appears, or a notification when the program's end closes
// it at once; a label that acts as a link (a TLabel with an OnClick) is a link
// whose press action does what a click does. Call once the QApplication
// exists; a second call changes nothing.
void UseAccessibleRoles();

// Hands what the program has told assistive technology so far (a new caption,
// say) to the accessibility bus and returns once the bus has it, without
// handling a single event: a screen reader then hears it even while the
// program is busy and answers none of its questions. Does nothing when no
// assistive technology listens; waits two seconds at most for the bus.
void FlushAccessibility();

// Tells assistive technology the new name of widget together with the name
// itself, which Qt's own event leaves out: a screen reader then speaks the
// new caption of the focused control or the active window without asking the
// program for it. Does nothing when no assistive technology listens.
void TellNameChanged(QWidget& widget);

// Answers the questions assistive technology has asked the program so far
// (what a control is called, what it holds), handling no other event: no
// input, no painting, no timer. Call it between the steps of work that holds
// the thread, so that a screen reader is not left waiting for the whole of
// it; it answers at most every millisecond and costs a clock reading otherwise.
void AnswerAccessibility();

// Keeps answering assistive technology, handling no other event, while the
// program is about to end with something just shown that a screen reader may
// not have asked about yet: returns once it has asked nothing for half a
// second, or after ten seconds at most; at once when none listens.
void AnswerAccessibilityBeforeEnd();

}  // namespace kazeruno::vcl
