/*
 * Lists the mounted volumes in a combo box and keeps it in step with a linked folder list.
 * m_volumes and the box's entries are appended together, so they share indices. Choosing an entry
 * opens a folder in the list through Dispatch. After each attempt, and each time the list calls
 * OnChange, Follow selects the volume that holds the list's folder and records that folder as its
 * LastOpened. Drops are refused until SetDirList links a list.
 */
#include "vcl/drive_combo_box.h"

#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QSignalBlocker>
#include <QStorageInfo>

#include "vcl/directory_list_box.h"
#include "vcl/dispatch.h"
#include "vcl/folder_drop.h"

namespace kazeruno::vcl {

namespace {

// The "/" suffix check keeps "/mnt/a" from holding "/mnt/ab".
bool Holds(const QByteArray& root, const QByteArray& folder) {
    return root == "/" || folder == root || folder.startsWith(root + '/');
}

// For example "/media/usb  [DATA]", or only the root path when the volume has no label.
QString Entry(const QStorageInfo& volume) {
    const QString label = volume.name();
    return label.isEmpty() ? volume.rootPath()
                           : volume.rootPath() + QStringLiteral("  [") + label + u']';
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : TControl(parent) {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        // Exact: Qt found the volume ready through this same encoding of its
        // mount point, which a mount point that is not UTF-8 would fail.
        m_volumes.push_back({QFile::encodeName(volume.rootPath()), QByteArray()});
        addItem(Entry(volume));
    }
    setAcceptDrops(true);
    connect(this, &QComboBox::activated, this, [this](int index) { Choose(index); });
}

void TDriveComboBox::SetSpokenName(const QString& name) {
    if (!m_nameLabel) {
        // Has the box's parent, as the box does, and stays hidden; only its buddy link and text
        // are used.
        m_nameLabel = new QLabel(parentWidget());
        m_nameLabel->setBuddy(this);
        m_nameLabel->hide();
    }
    m_nameLabel->setText(name);
    setAccessibleName(name);
    view()->setAccessibleName(name);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* dirList) {
    m_dirList = dirList;
    // Replaces any OnChange the list already had, then follows the list's current folder at once.
    m_dirList->OnChange = [this](const QByteArray& folder) { Follow(folder); };
    Follow(m_dirList->Directory());
}

int TDriveComboBox::VolumeOf(const QByteArray& folder) const {
    int best = -1;
    // The longest matching root wins: for "/home/u" with roots "/" and "/home", the index of
    // "/home" is returned.
    for (int i = 0; i < int(m_volumes.size()); ++i)
        if (Holds(m_volumes[i].Root, folder) &&
            (best < 0 || m_volumes[i].Root.size() > m_volumes[best].Root.size()))
            best = i;
    return best;
}

void TDriveComboBox::Choose(int index) {
    // Ignored until a list is linked, and for any index outside m_volumes.
    if (!m_dirList || index < 0 || index >= int(m_volumes.size()))
        return;
    const TVolume& volume = m_volumes[index];
    OpenInList(volume.LastOpened.isEmpty() ? volume.Root : volume.LastOpened);
}

void TDriveComboBox::OpenInList(const QByteArray& folder) {
    Dispatch([&] { m_dirList->Open(folder); });
    // After a failure the box returns to the volume the list still shows.
    Follow(m_dirList->Directory());
}

bool TDriveComboBox::AcceptDrop(QDropEvent& event) {
    if (m_dirList)
        return AcceptFolderDrop(event);
    event.ignore();
    return false;
}

void TDriveComboBox::dragEnterEvent(QDragEnterEvent* event) {
    AcceptDrop(*event);
}

void TDriveComboBox::dragMoveEvent(QDragMoveEvent* event) {
    AcceptDrop(*event);
}

void TDriveComboBox::dropEvent(QDropEvent* event) {
    if (!m_dirList) {
        event->ignore();
        return;
    }
    OpenDroppedFolder(*event, this, [this](const QByteArray& folder) { OpenInList(folder); });
}

void TDriveComboBox::Follow(const QByteArray& folder) {
    const int index = VolumeOf(folder);
    // A folder on none of the listed volumes leaves both the selection and every LastOpened
    // unchanged.
    if (index < 0)
        return;
    m_volumes[index].LastOpened = folder;
    // The selection is made by the program, so the box emits no signals for it.
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

}  // namespace kazeruno::vcl
