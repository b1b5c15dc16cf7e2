#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QEventLoop;
class QMenuBar;
class QVBoxLayout;

#include "vcl/control.h"

namespace kazeruno::vcl {

enum class TBorderStyle {
    Sizeable,  // system menu and minimise box, no maximise box
    Dialog     // fixed size, title bar with the close box only
};

// A top-level window: an optional menu bar above a client area that holds the
// controls at fixed positions. Shown normally or modally; closing it runs OnClose.
// Each showing opens it at the place it was moved to where it fits in the
// screen's available area, else moved the least distance that makes it fit
// (its top-left corner, along a side longer than the area), frame included
// once a window manager has framed it. Taken out of use and back into it (by
// SetEnabled or Qt's setEnabled alike), it gives the keyboard focus back to
// the control that had it; so it does when it is active again after a window
// opened from its menu has closed.
class TForm : public TControl<QWidget> {
  public:
    TForm();
    ~TForm() override;

    // Runs once the form is built, before it is first shown (see TApplication::CreateForm).
    std::function<void()> OnCreate;
    // Runs whenever the form closes, whichever way; the close goes ahead even if it throws.
    std::function<void()> OnClose;

    // The parent of the form's controls: the area below the menu bar.
    QWidget* Client() const { return m_client; }

    void SetCaption(const QString& caption);
    QString Caption() const { return windowTitle(); }

    // Sizes the window so that the area below the menu bar is width x height.
    void SetClientSize(int width, int height);
    void SetBorderStyle(TBorderStyle style);
    // The window's colour: the style's button face, also after the desktop's
    // colour scheme changes.
    void UseButtonFaceColour();
    // Places menuBar above the client area (done by TMainMenu).
    void SetMenuBar(QMenuBar* menuBar);

    // Puts the window's top-left corner at left, top of the screen.
    void SetPosition(int left, int top) { move(left, top); }

    // Runs OnCreate through the dispatch point.
    void DoCreate();
    // Closes the window as its close box does.
    void Close() { close(); }
    // Shows the window modally and returns when it has been closed.
    void ShowModal();

    // Makes closing this form end the program (the application's main form).
    void SetEndsProgramOnClose(bool ends) { m_endsProgram = ends; }
    // Whether a form that ends the program has closed: its end is pending, and
    // a modal window shown now returns at once.
    static bool ProgramEnding();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FitToClient();

    QVBoxLayout* m_layout = nullptr;
    QWidget* m_client = nullptr;
    QSize m_clientSize;
    TBorderStyle m_border = TBorderStyle::Sizeable;
    QEventLoop* m_modalLoop = nullptr;
    bool m_endsProgram = false;
    bool m_buttonFace = false;
    bool m_activeAtClose = false;
    QPointer<QWidget> m_lastFocus;  // the control of this window that had the focus last
};

}  // namespace kazeruno::vcl
