#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace kazeruno::vcl {

// Draws the rows of a folder list as a folder tree does: each row indented by
// its depth, icon included. Every row is rowHeight pixels high and as wide as
// the view, whatever its icon and font. A selected row's icon is drawn in the
// selected mode: in the highlighted-text colour, which reads on any highlight.
class TFolderRowDelegate : public QStyledItemDelegate {
  public:
    // depthOf gives the depth of a row: 0 for the root.
    TFolderRowDelegate(QObject* parent, int rowHeight, std::function<int(int row)> depthOf);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    int m_rowHeight;
    std::function<int(int row)> m_depthOf;
};

}  // namespace kazeruno::vcl
