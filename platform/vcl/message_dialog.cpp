/*
 * Builds a fixed-size modal message box: an optional standard icon beside a plain-text label
 * wrapped to half the screen's available width, and one default OK button below that accepts the
 * dialog. Each time it is shown, it moves so that its frame's centre sits on the centre of its
 * screen's available area.
 */
#include "platform/vcl/message_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// Falls back to the primary screen while the widget has none; the result can still be null, which
// each caller checks.
QScreen* ScreenOf(const QWidget& widget) {
    QScreen* screen = widget.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Any icon but Stop gets the warning pixmap.
QLabel* IconLabel(QWidget* parent, TMessageIcon icon) {
    const QStyle::StandardPixmap pixmap =
        icon == TMessageIcon::Stop ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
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
    // Each newline-separated paragraph is laid out alone, so the text's own line breaks are kept.
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The line's span is read only after its width is set; a long path without spaces is
            // therefore cut at whichever character would pass the width.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

}  // namespace

TMessageDialog::TMessageDialog(const QString& caption, const QString& text, TMessageIcon icon)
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

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    // The dialog takes exactly the layout's size, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(row);
    column->addWidget(m_ok, 0, Qt::AlignHCenter);
    m_ok->setFocus();
}

void TMessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen();
}

void TMessageDialog::CentreOnScreen() {
    QScreen* screen = ScreenOf(*this);
    if (!screen)
        return;
    // frameGeometry includes the window manager's frame once known, so the whole window is
    // centred, not just its client area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
