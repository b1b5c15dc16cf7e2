#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QListView>
#include <functional>

namespace kazeruno::vcl {

class TFolderListModel;
class TFolderRowDelegate;

// The folder list of the folder picker: the chain of folders from "/" down to
// the current folder (open folder icons), then the current folder's subfolders
// (closed ones). A double click, Enter or a folder dropped from a file manager
// opens an entry; a single click or the arrow keys only move the highlight. It
// starts at the process's current directory, readable or not, and is rebuilt
// only when its folder changes. Its rows come from a model, so that a folder
// of a hundred thousand subfolders costs their names, not a row object each.
// Paths are kept as the system's bytes; a name that is not UTF-8 shows with
// replacement characters and is still opened exactly.
class TDirectoryListBox : public QListView {
  public:
    explicit TDirectoryListBox(QWidget* parent);

    // Runs after a folder has been opened (used by the drive box).
    std::function<void(const QByteArray& folder)> OnChange;
    // Runs after a folder has been opened, for the window that shows the list.
    std::function<void()> OnOpened;

    // The opened folder: "/" for the root, no trailing "/" elsewhere.
    QByteArray Directory() const { return m_folder; }

    // Lists folder (no subfolders when it may not be read), makes it the
    // process's current directory and shows it; does nothing when it is open
    // already. Raises RaiseIoError's Exception and changes nothing when folder
    // cannot be entered or listed.
    void Open(const QByteArray& folder);

    // The folder an entry stands for.
    QByteArray PathOfRow(int row) const;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Shows where the process stands, without entering anything.
    void ShowStartFolder();
    // Opens the folder of row, showing a failure through the error display.
    void OpenRow(int row);
    void Show(const QByteArrayList& chain, const QByteArrayList& subfolders);
    void TakeIconsFromStyle();
    void PaintFocusFrame();

    QByteArray m_folder;
    TFolderListModel* m_model;
    TFolderRowDelegate* m_delegate;
};

}  // namespace kazeruno::vcl
