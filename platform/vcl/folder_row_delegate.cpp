#include "platform/vcl/folder_row_delegate.h"

#include <utility>

namespace kazeruno::vcl {

namespace {

// Half an icon per level keeps deep paths readable in a narrow list.
constexpr int kIndentPerLevel = 8;

}  // namespace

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
