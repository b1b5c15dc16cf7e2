#include "platform/vcl/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QPalette>
#include <QVBoxLayout>

#include "platform/vcl/dispatch.h"

namespace kazeruno::vcl {

TForm::TForm() : m_layout(new QVBoxLayout(this)), m_client(new QWidget(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_client);
    SetBorderStyle(TBorderStyle::Sizeable);
}

TForm::~TForm() = default;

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

void TForm::SetEnabled(bool enabled) {
    // Qt drops the focus of a disabled window and would not give it back.
    if (!enabled && isEnabled())
        m_focusWhileDisabled = focusWidget();
    setEnabled(enabled);
    if (enabled && m_focusWhileDisabled)
        m_focusWhileDisabled->setFocus();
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
    if (m_endsProgram)
        QCoreApplication::quit();
}

}  // namespace kazeruno::vcl
