#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

namespace kazeruno::vcl {

// Draws the rows of a folder list (TFolderListModel) as a folder tree does:
// each row indented by its depth, with an open folder icon on the chain down
// to the open folder and a closed one on the subfolders. Every row is
// rowHeight pixels high and as wide as the view, whatever its icon and font. A selected row's icon
// is drawn in the selected mode: in the highlighted-text colour, which reads on any highlight.
class TFolderRowDelegate : public QStyledItemDelegate {
  public:
    TFolderRowDelegate(QObject* parent, int rowHeight);

    // The icons of the folders on the chain (open) and of the subfolders (closed).
    void SetIcons(const QIcon& open, const QIcon& closed);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    int m_rowHeight;
    QIcon m_open;
    QIcon m_closed;
};

}  // namespace kazeruno::vcl
