#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>

// The folder list of the folder picker: the chain of folders from "/" down to
// the current folder, then the current folder's subfolders. A double click or
// Enter opens an entry; a single click or the arrow keys only move the
// highlight. It starts at the process's current directory and is rebuilt only
// when its folder changes.
class TDirectoryListBox : public QListWidget {
  public:
    explicit TDirectoryListBox(QWidget* parent);

    // Runs after a folder has been opened (used by the drive box).
    std::function<void(const QString& folder)> OnChange;
    // Runs after a folder has been opened, for the window that shows the list.
    std::function<void()> OnOpened;

    // The opened folder: "/" for the root, no trailing "/" elsewhere.
    QString Directory() const { return m_folder; }

    // Lists folder, makes it the process's current directory and shows it; raises
    // Exception("I/O エラー (<errno>)") and changes nothing when that fails.
    void Open(const QString& folder);

    // The folder an entry stands for.
    QString PathOfRow(int row) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Opens the folder of row, showing a failure through the error display.
    void OpenRow(int row);
    void Show(const QStringList& chain, const QStringList& subfolders);

    QString m_folder;
    QStringList m_chain;
    QStringList m_subfolders;
};
