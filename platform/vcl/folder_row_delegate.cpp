#include "platform/vcl/folder_row_delegate.h"

#include <QPainter>
#include <QWidget>
#include <utility>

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

void TFolderRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected) || option->icon.isNull())
        return;
    const qreal ratio = option->widget ? option->widget->devicePixelRatioF() : 1.0;
    option->icon = WithSelectedMode(option->icon, option->decorationSize, ratio,
                                    option->palette.color(QPalette::HighlightedText));
}

TFolderRowDelegate::TFolderRowDelegate(QObject* parent, int rowHeight,
                                       std::function<int(int row)> depthOf)
    : QStyledItemDelegate(parent), m_rowHeight(rowHeight), m_depthOf(std::move(depthOf)) {}

QSize TFolderRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return QSize(0, m_rowHeight);
}

void TFolderRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem indented = option;
    const int indent = m_depthOf(index.row()) * kIndentPerLevel;
    if (option.direction == Qt::RightToLeft)
        indented.rect.setRight(option.rect.right() - indent);
    else
        indented.rect.setLeft(option.rect.left() + indent);
    QStyledItemDelegate::paint(painter, indented, index);
}

}  // namespace kazeruno::vcl
