#include "vcl/message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "vcl/window_system.h"

namespace kazeruno::vcl {

namespace {

QScreen* ScreenOf(const QWidget& widget) {
    QScreen* screen = widget.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QStyle::StandardPixmap IconPixmap(TMessageIcon icon) {
    switch (icon) {
        case TMessageIcon::Stop:
            return QStyle::SP_MessageBoxCritical;
        case TMessageIcon::Question:
            return QStyle::SP_MessageBoxQuestion;
        case TMessageIcon::None:
        case TMessageIcon::Warning:
            break;
    }
    return QStyle::SP_MessageBoxWarning;
}

QLabel* IconLabel(QWidget* parent, TMessageIcon icon) {
    const QStyle::StandardPixmap pixmap = IconPixmap(icon);
    auto* label = new QLabel(parent);
    const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    label->setPixmap(parent->style()->standardIcon(pixmap, nullptr, parent).pixmap(size, size));
    label->setAlignment(Qt::AlignTop);
    return label;
}

// text broken into lines no wider than width: at word boundaries where it can,
// anywhere where it must, so that a long path is never cut off at the edge.
QString WrappedText(const QString& text, const QFont& font, int width) {
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

// The width a window manager's title bar needs to show caption whole: the
// caption in bold, as title bars often set it, with padding and room for the
// four buttons (window menu, minimise, maximise, close) some show on any box.
int TitleBarWidth(const QString& caption, QFont font) {
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(caption) + 4 * button + 2 * metrics.height();
}

// Widens column so that the box's title bar can show caption whole, though no
// wider than the text may be.
void ReserveCaptionRoom(QVBoxLayout& column, const QString& caption, const QFont& font,
                        const QScreen* screen) {
    int room = TitleBarWidth(caption, font);
    if (screen)
        room = std::min(room, screen->availableGeometry().width() / 2);
    const QMargins margins = column.contentsMargins();
    column.addSpacerItem(new QSpacerItem(std::max(0, room - margins.left() - margins.right()), 0,
                                         QSizePolicy::Fixed));
}

}  // namespace

TMessageDialog::TMessageDialog(const QString& caption, const QString& text, TMessageIcon icon,
                               TMessageButtons buttons)
    : m_text(text) {
    setWindowTitle(caption);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* message = new QLabel(this);
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::NoTextInteraction);
    const QScreen* screen = ScreenOf(*this);
    message->setText(
        screen ? WrappedText(text, message->font(), screen->availableGeometry().width() / 2)
               : text);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    if (icon != TMessageIcon::None)
        row->addWidget(IconLabel(this, icon));
    row->addWidget(message, 1);

    const bool yesNo = buttons == TMessageButtons::YesNo;
    m_ok = new QPushButton(yesNo ? QStringLiteral("はい") : QStringLiteral("OK"), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_ok);
    if (yesNo) {
        // Escape rejects, and so answers いいえ too.
        m_no = new QPushButton(QStringLiteral("いいえ"), this);
        connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
        buttonRow->addWidget(m_no);
    }
    buttonRow->addStretch();
    QPushButton* const answer = yesNo ? m_no : m_ok;
    answer->setDefault(true);
    answer->setAutoDefault(true);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(row);
    column->addLayout(buttonRow);
    ReserveCaptionRoom(*column, caption, font(), screen);
    answer->setFocus();
}

void TMessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Before the window is mapped, which is when a window manager reads its type.
    TypeAsDialogAlone(*this);
    // Not framed yet: assume the frame of the window it opens over, and centre
    // again once the window manager's own frame is known.
    const QWidget* active = QApplication::activeWindow();
    m_assumedFrame =
        active && active != this ? AnnouncedFrame(*active).value_or(QMargins()) : QMargins();
    CentreOnScreen(*m_assumedFrame);
}

void TMessageDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    CentreAgainOnceFramed();
}

void TMessageDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    CentreAgainOnceFramed();
}

bool TMessageDialog::event(QEvent* event) {
    // The first paint follows the window manager's framing and mapping.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Paint)
        CentreAgainOnceFramed();
    return handled;
}

void TMessageDialog::CentreAgainOnceFramed() {
    if (!m_assumedFrame || !isVisible())
        return;
    const std::optional<QMargins> frame = AnnouncedFrame(*this);
    if (!frame)
        return;
    if (*frame != *m_assumedFrame)
        CentreOnScreen(*frame);
    m_assumedFrame.reset();
}

void TMessageDialog::CentreOnScreen(const QMargins& frame) {
    QScreen* screen = ScreenOf(*this);
    if (!screen)
        return;
    QRect outer = QRect(QPoint(), size()).marginsAdded(frame);
    outer.moveCenter(screen->availableGeometry().center());
    // The client's own place: what move() means depends on whether Qt knows the frame yet.
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

}  // namespace kazeruno::vcl
