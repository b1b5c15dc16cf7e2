#include "vcl/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "vcl/dispatch.h"
#include "vcl/window_system.h"

namespace kazeruno::vcl {

namespace {

// Where a window's side of length starts along one axis of the area, moved as
// little as possible: wholly inside when it fits, else with its start inside.
int FittedStart(int start, int length, int areaStart, int areaLength) {
    const int last =
        length <= areaLength ? areaStart + areaLength - length : areaStart + areaLength - 1;
    return std::clamp(start, areaStart, std::max(areaStart, last));
}

}  // namespace

TForm::TForm() : m_layout(new QVBoxLayout(this)), m_client(new QWidget(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_client);
    SetBorderStyle(TBorderStyle::Sizeable);
    // Qt takes the focus from a control as its window is disabled, and gives
    // it to none when the window is enabled again: remember where it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            m_lastFocus = now;
    });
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
    // The window colour was copied from the old scheme's button face; setting
    // it again comes back here with the two equal.
    if (event->type() == QEvent::PaletteChange && m_buttonFace &&
        palette().color(QPalette::Window) != palette().color(QPalette::Button))
        UseButtonFaceColour();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Not framed yet: fit the window itself now, before it is mapped, and
    // again once the window manager's frame is known.
    m_placedCorner = pos();
    FitOnScreen(QMargins());
    m_fitPending = true;
}

bool TForm::event(QEvent* event) {
    // The first paint follows the window manager's framing and mapping.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint)
        FitAgainOnceFramed();
    return handled;
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitAgainOnceFramed();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitAgainOnceFramed();
}

void TForm::FitAgainOnceFramed() {
    if (!m_fitPending || !isVisible())
        return;
    const std::optional<QMargins> frame = AnnouncedFrame(*this);
    if (!frame)
        return;
    m_fitPending = false;
    // The window manager counts device pixels.
    const qreal ratio = devicePixelRatioF();
    const auto logical = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
    FitOnScreen(QMargins(logical(frame->left()), logical(frame->top()), logical(frame->right()),
                         logical(frame->bottom())));
}

void TForm::FitOnScreen(const QMargins& frame) {
    // The place asked for: while the window manager frames the window, pos()
    // passes through places of its own.
    const QPoint corner = m_placedCorner;
    QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const QPoint fitted(FittedStart(corner.x(), outer.width(), area.left(), area.width()),
                        FittedStart(corner.y(), outer.height(), area.top(), area.height()));
    // The client's own place: what move() means depends on whether Qt knows the frame yet.
    if (fitted != corner)
        setGeometry(QRect(fitted + QPoint(frame.left(), frame.top()), size()));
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
