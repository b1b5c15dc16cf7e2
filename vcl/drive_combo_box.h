#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QString>
#include <vector>

#include "vcl/control.h"

class QLabel;

namespace kazeruno::vcl {

class TDirectoryListBox;

// The volume box of the folder picker: the volumes mounted and ready at start,
// each shown by its mount point and label. Choosing one moves the folder list
// to the folder last opened on it in this run, else to its root; when that
// cannot be read the failure is shown and the list stays. A folder dropped on
// it from a file manager opens in the list.
class TDriveComboBox : public TControl<QComboBox> {
  public:
    explicit TDriveComboBox(QWidget* parent);

    // Names the box and its drop-down list to a screen reader. Qt on Linux
    // speaks a combo box by the label that names it, not by its accessible
    // name: the name goes on a label of its own that is never shown.
    void SetSpokenName(const QString& name);

    // Links the folder list that this box moves and follows.
    void SetDirList(TDirectoryListBox* dirList);

    // Index of the volume that holds folder (the longest mount point above it), or -1.
    int VolumeOf(const QByteArray& folder) const;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    struct TVolume {
        QByteArray Root;
        QByteArray LastOpened;
    };

    void Choose(int index);
    // Opens folder in the list, showing a failure; the box then follows the list.
    void OpenInList(const QByteArray& folder);
    // Accepts a folder dropped from a file manager, once a list is linked.
    bool AcceptDrop(QDropEvent& event);
    void Follow(const QByteArray& folder);

    std::vector<TVolume> m_volumes;
    TDirectoryListBox* m_dirList = nullptr;
    QLabel* m_nameLabel = nullptr;  // owned by the parent, as the box itself
};

}  // namespace kazeruno::vcl
