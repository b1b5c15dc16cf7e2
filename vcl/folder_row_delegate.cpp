#include "vcl/folder_row_delegate.h"

#include <QPainter>
#include <QWidget>

#include "vcl/folder_list_model.h"

namespace kazeruno::vcl {

namespace {

// Half an icon per level keeps deep paths readable in a narrow list.
constexpr int kIndentPerLevel = 8;

// icon with its selected mode drawn as its shape in colour: the style's own
// selected mode tints it toward the highlight, where a blue folder vanishes.
QIcon WithSelectedMode(const QIcon& icon, const QSize& size, qreal ratio, const QColor& colour) {
    const QPixmap normal = icon.pixmap(size, ratio, QIcon::Normal);
    QPixmap selected = normal;
    {
        QPainter painter(&selected);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(), selected.size()), colour);
    }
    QIcon result;
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(selected, QIcon::Selected);
    return result;
}

}  // namespace

TFolderRowDelegate::TFolderRowDelegate(QObject* parent, int rowHeight)
    : QStyledItemDelegate(parent), m_rowHeight(rowHeight) {}

void TFolderRowDelegate::SetIcons(const QIcon& open, const QIcon& closed) {
    m_open = open;
    m_closed = closed;
}

QSize TFolderRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return QSize(0, m_rowHeight);
}

// The icon is the row's kind, not a value each row carries: two icons serve
// every row, and only the rows in sight are ever drawn.
void TFolderRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->icon = index.data(TFolderListModel::kOnChainRole).toBool() ? m_open : m_closed;
    if (option->icon.isNull())
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    const QIcon::Mode mode = !(option->state & QStyle::State_Enabled) ? QIcon::Disabled
                             : option->state & QStyle::State_Selected ? QIcon::Selected
                                                                      : QIcon::Normal;
    const QIcon::State state = option->state & QStyle::State_Open ? QIcon::On : QIcon::Off;
    // Never larger than asked, though a high-resolution icon may offer more.
    option->decorationSize = option->icon.actualSize(option->decorationSize, mode, state)
                                 .boundedTo(option->decorationSize);
    if (option->state & QStyle::State_Selected) {
        const qreal ratio = option->widget ? option->widget->devicePixelRatioF() : 1.0;
        option->icon = WithSelectedMode(option->icon, option->decorationSize, ratio,
                                        option->palette.color(QPalette::HighlightedText));
    }
}

void TFolderRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem indented = option;
    const int indent = index.data(TFolderListModel::kDepthRole).toInt() * kIndentPerLevel;
    if (option.direction == Qt::RightToLeft)
        indented.rect.setRight(option.rect.right() - indent);
    else
        indented.rect.setLeft(option.rect.left() + indent);
    QStyledItemDelegate::paint(painter, indented, index);
}

}  // namespace kazeruno::vcl
