#include "vcl/message_box.h"

#include <QFontDatabase>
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

#include "vcl/accessible_roles.h"
#include "vcl/application_title.h"
#include "vcl/screen_fit.h"
#include "vcl/window_system.h"

namespace kazeruno::vcl {

namespace {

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
    label->setAccessibleName(KindName(icon));
    const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    label->setPixmap(parent->style()->standardIcon(pixmap, nullptr, parent).pixmap(size, size));
    label->setAlignment(Qt::AlignTop);
    return label;
}

// The box's name to assistive technology: its caption, and what kind of
// message it is unless the caption says so already.
QString AccessibleBoxName(const QString& caption, TMessageIcon icon) {
    const QString kind = KindName(icon);
    return caption == kind ? caption : caption + u'、' + kind;
}

// text broken into lines no wider than width: at word boundaries where it can,
// anywhere where it must, so that a long path is never cut off at the edge.
// Beyond maxLines, lines from the middle give way to one "…", keeping the
// start of the text and its end (a path's last folders, the reason).
QString WrappedText(const QString& text, const QFont& font, int width, int maxLines) {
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
    maxLines = std::max(maxLines, 3);
    if (lines.size() > maxLines) {
        const int head = (maxLines - 1) / 2;
        const int tail = maxLines - 1 - head;
        lines =
            lines.mid(0, head) + QStringList{QStringLiteral("…")} + lines.mid(lines.size() - tail);
    }
    return lines.join(u'\n');
}

// The width a window manager's title bar needs to show caption whole: the
// caption in the desktop's title font, bold as title bars set it and no
// smaller than the box's own font, with padding and room for the four buttons
// (window menu, minimise, maximise, close) some show on any box.
int TitleBarWidth(const QString& caption, const QFont& boxFont) {
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (title.pointSizeF() < boxFont.pointSizeF())
        title.setPointSizeF(boxFont.pointSizeF());
    title.setBold(true);
    const QFontMetrics metrics(title);
    const int button = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(caption) + 4 * button + 2 * metrics.height();
}

// Widens column so that the box's title bar can show caption whole, though no
// wider than the screen's available area.
void ReserveCaptionRoom(QVBoxLayout& column, const QString& caption, const QFont& font,
                        const QRect& area) {
    const int room = std::min(TitleBarWidth(caption, font), area.width());
    const QMargins margins = column.contentsMargins();
    column.addSpacerItem(new QSpacerItem(std::max(0, room - margins.left() - margins.right()), 0,
                                         QSizePolicy::Fixed));
}

// The screen's available area where the box will show.
QRect AvailableArea(const QWidget& box) {
    QScreen* screen = box.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

}  // namespace

QString KindName(TMessageIcon icon) {
    switch (icon) {
        case TMessageIcon::Warning:
            return QStringLiteral("警告");
        case TMessageIcon::Stop:
            return QStringLiteral("エラー");
        case TMessageIcon::Question:
            return QStringLiteral("質問");
        case TMessageIcon::None:
            break;
    }
    return QStringLiteral("情報");
}

TMessageBox::TMessageBox(const QString& caption, const QString& text, TMessageIcon icon,
                         TMessageButtons buttons)
    : m_text(text) {
    UseAccessibleRoles();
    setWindowTitle(caption);
    setAccessibleName(AccessibleBoxName(caption, icon));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    const QRect area = AvailableArea(*this);
    auto* message = new QLabel(this);
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::NoTextInteraction);
    message->setText(WrappedText(text, message->font(), area.width() / 2,
                                 area.height() / 2 / message->fontMetrics().lineSpacing()));
    // Read and shown on a braille display whole, without the breaks of its lines on the screen.
    message->setAccessibleName(text);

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
    ReserveCaptionRoom(*column, caption, font(), area);
    answer->setFocus();
    KeepOnScreen(*this, TScreenPlacement::Centred);
}

void TMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Before the window is mapped, which is when a window manager reads its type.
    TypeAsDialogAlone(*this);
}

void TMessageBox::done(int result) {
    m_answered = true;
    QDialog::done(result);
}

namespace {

// Shows box until the user closes it, or, when the program's end closes it,
// until a screen reader has read it.
int Run(TMessageBox& box) {
    const int result = box.exec();
    if (!box.Answered())
        AnswerAccessibilityBeforeEnd();
    return result;
}

}  // namespace

void ShowWarningBox(const QString& text) {
    TMessageBox box(QStringLiteral("警告"), text, TMessageIcon::Warning);
    Run(box);
}

void ShowNotice(const QString& text) {
    TMessageBox box(ApplicationTitle(), text, TMessageIcon::None);
    Run(box);
}

void ShowWarningNotice(const QString& text) {
    TMessageBox box(ApplicationTitle(), text, TMessageIcon::Warning);
    Run(box);
}

bool AskYesNo(const QString& caption, const QString& text) {
    TMessageBox box(caption, text, TMessageIcon::Question, TMessageButtons::YesNo);
    return Run(box) == QDialog::Accepted;
}

QString ErrorDisplayText(const QString& message) {
    if (message.isEmpty())
        return message;
    const QList<uint> codePoints = message.right(2).toUcs4();
    return codePoints.back() > U'.' ? message + u'.' : message;
}

void ShowErrorDisplay(const std::string& message) noexcept {
    try {
        TMessageBox box(ApplicationTitle(), ErrorDisplayText(QString::fromStdString(message)),
                        TMessageIcon::Stop);
        Run(box);
    } catch (...) {
        // Out of memory while reporting: there is nothing left to tell the user with.
    }
}

}  // namespace kazeruno::vcl
