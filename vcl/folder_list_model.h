#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>

namespace kazeruno::vcl {

// The rows of a folder list: the chain of folders from "/" down to the open
// folder, each shown by its own name, then the open folder's subfolders. Rows
// are made only when a view asks for them, so a huge folder costs its names alone.
// A row's accessible description tells a screen reader its level and whether
// it is the open folder.
class TFolderListModel : public QAbstractListModel {
  public:
    // What a row tells beyond its text.
    enum TRole {
        kDepthRole = Qt::UserRole,  // int: 0 for the root, one more per level
        kOnChainRole,               // bool: the row is the open folder or one above it
    };

    explicit TFolderListModel(QObject* parent);

    // Replaces every row: chain holds the paths from "/" down to the open
    // folder, subfolders the names inside it, in the order they are to show;
    // all as the system's bytes, shown as ShownText shows them.
    void Reset(const QByteArrayList& chain, const QByteArrayList& subfolders);

    // The paths from "/" down to the open folder.
    const QByteArrayList& Chain() const { return m_chain; }
    // The names of the open folder's subfolders, in the order shown.
    const QByteArrayList& Subfolders() const { return m_subfolders; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    QByteArrayList m_chain;
    QByteArrayList m_subfolders;
};

}  // namespace kazeruno::vcl
