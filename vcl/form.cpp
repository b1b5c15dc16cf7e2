#include "vcl/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QPalette>
#include <QVBoxLayout>

#include "vcl/accessible_roles.h"
#include "vcl/dispatch.h"
#include "vcl/screen_fit.h"

namespace kazeruno::vcl {

namespace {

bool s_programEnding = false;

}  // namespace

TForm::TForm() : m_layout(new QVBoxLayout(this)), m_client(new QWidget(this)) {
    UseAccessibleRoles();
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_client);
    SetBorderStyle(TBorderStyle::Sizeable);
    KeepOnScreen(*this, TScreenPlacement::AsMoved);
    // Qt takes the focus from a control as its window is disabled, and gives
    // it to none when the window is enabled again: remember where it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The menu bar holds the focus only while it is in use.
        if (now && isAncestorOf(now) && !qobject_cast<QMenuBar*>(now))
            m_lastFocus = now;
    });
}

TForm::~TForm() = default;

void TForm::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    TellNameChanged(*this);
}

void TForm::SetClientSize(int width, int height) {
    m_clientSize = QSize(width, height);
    FitToClient();
}

void TForm::SetBorderStyle(TBorderStyle style) {
    m_border = style;
    if (style == TBorderStyle::Dialog) {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    } else {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    FitToClient();
}

void TForm::UseButtonFaceColour() {
    m_buttonFace = true;
    // Only the window colour is the form's own; every other role keeps
    // following the desktop's scheme.
    QPalette colours;
    colours.setColor(QPalette::Window, palette().color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm::SetMenuBar(QMenuBar* menuBar) {
    m_layout->setMenuBar(menuBar);
    FitToClient();
}

void TForm::FitToClient() {
    if (!m_clientSize.isValid())
        return;
    if (m_border == TBorderStyle::Dialog)
        m_client->setFixedSize(m_clientSize);
    else
        m_client->setMinimumSize(m_clientSize);
    m_layout->setSizeConstraint(m_border == TBorderStyle::Dialog ? QLayout::SetFixedSize
                                                                 : QLayout::SetMinimumSize);
    m_layout->invalidate();
    m_layout->activate();
    resize(m_layout->totalMinimumSize());
}

void TForm::DoCreate() {
    Dispatch(OnCreate);
}

void TForm::ShowModal() {
    QWidget* const previous = QApplication::activeWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    setWindowModality(Qt::ApplicationModal);
    show();
    // A modal window takes the keyboard at once, with or without a window manager.
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    // The window that was active comes back, unless another program took the
    // activation while this one was open.
    if (previous && previous != this && m_activeAtClose)
        previous->activateWindow();
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && !focusWidget() && m_lastFocus)
        m_lastFocus->setFocus();
    // A window opened from the menu leaves the focus on the menu bar once it
    // has closed; the control that had it before the menu takes it back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        qobject_cast<QMenuBar*>(focusWidget()) && !QApplication::activePopupWidget() && m_lastFocus)
        m_lastFocus->setFocus();
    // The window colour was copied from the old scheme's button face; setting
    // it again comes back here with the two equal.
    if (event->type() == QEvent::PaletteChange && m_buttonFace &&
        palette().color(QPalette::Window) != palette().color(QPalette::Button))
        UseButtonFaceColour();
}

void TForm::closeEvent(QCloseEvent* event) {
    // A failed OnClose is reported by the dispatch point; the window closes all
    // the same, so that the user always has a way to end the program.
    Dispatch(OnClose);
    event->accept();
    m_activeAtClose = isActiveWindow();
    if (m_modalLoop)
        m_modalLoop->quit();
    if (m_endsProgram) {
        s_programEnding = true;
        QCoreApplication::quit();
    }
}

bool TForm::ProgramEnding() {
    return s_programEnding;
}

}  // namespace kazeruno::vcl
