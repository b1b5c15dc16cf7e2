#include "vcl/directory_list_box.h"

#include <unistd.h>

#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cerrno>

#include "platform/exceptions.h"
#include "vcl/dispatch.h"
#include "vcl/enter_key.h"
#include "vcl/folder_drop.h"
#include "vcl/folder_list_model.h"
#include "vcl/folder_listing.h"
#include "vcl/folder_row_delegate.h"

namespace kazeruno::vcl {

namespace {

constexpr int kItemHeight = 16;

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : TControl(parent),
      m_model(new TFolderListModel(this)),
      m_delegate(new TFolderRowDelegate(this, kItemHeight)) {
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(kItemHeight, kItemHeight));
    setItemDelegate(m_delegate);
    setAcceptDrops(true);
    // Not "activated": desktops that open on a single click would emit it then.
    connect(this, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenRow(index.row()); });
    ShowStartFolder();
}

void TDirectoryListBox::ShowStartFolder() {
    const QByteArray start = CurrentDirectory();
    if (start.isEmpty()) {
        // Nowhere to name: the root is the one place every user can see.
        Open("/");
        return;
    }
    // The process stands there already: a folder that cannot be listed (or has
    // been deleted) stays the target, and its failures show when used.
    QByteArrayList subfolders;
    try {
        subfolders = ListSubfolders(".");
    } catch (const Exception&) {
    }
    m_folder = CleanPath(start);
    Show(FolderChain(m_folder), subfolders);
}

void TDirectoryListBox::Open(const QByteArray& folder) {
    const QByteArray path = CleanPath(folder);
    if (path == m_folder)
        return;
    const QByteArrayList subfolders = ListSubfolders(path);
    if (chdir(path.constData()) != 0) {
        const int error = errno;
        RaiseIoError(ESystemError("change directory to", path.toStdString(), error));
    }
    m_folder = path;
    Show(FolderChain(path), subfolders);
    if (OnChange)
        OnChange(m_folder);
    if (OnOpened)
        OnOpened();
}

void TDirectoryListBox::OpenRow(int row) {
    const QByteArray target = PathOfRow(row);
    Dispatch([&] { Open(target); });
}

bool TDirectoryListBox::event(QEvent* event) {
    if (event->type() == QEvent::StyleChange)
        TakeIconsFromStyle();
    const bool handled = QListView::event(event);
    if (event->type() == QEvent::Paint && hasFocus())
        PaintFocusFrame();
    else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();  // the frame lies outside the viewport, which Qt repaints by itself
    return handled;
}

// The style's focus frame of a text field: the list shows its focus as every
// field of the window does, whatever the style does for item views.
void TDirectoryListBox::PaintFocusFrame() {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        OpenRow(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void TDirectoryListBox::dragEnterEvent(QDragEnterEvent* event) {
    AcceptFolderDrop(*event);
}

void TDirectoryListBox::dragMoveEvent(QDragMoveEvent* event) {
    AcceptFolderDrop(*event);
}

void TDirectoryListBox::dropEvent(QDropEvent* event) {
    OpenDroppedFolder(*event, this,
                      [this](const QByteArray& folder) { Dispatch([&] { Open(folder); }); });
}

QByteArray TDirectoryListBox::PathOfRow(int row) const {
    const QByteArrayList& chain = m_model->Chain();
    if (row < 0)
        return m_folder;
    if (row < chain.size())
        return chain[row];
    return JoinPath(m_folder, m_model->Subfolders().value(row - chain.size()));
}

void TDirectoryListBox::Show(const QByteArrayList& chain, const QByteArrayList& subfolders) {
    TakeIconsFromStyle();
    m_model->Reset(chain, subfolders);
    setCurrentIndex(m_model->index(int(chain.size()) - 1));
}

// An open folder on the chain, a closed one on the subfolders, as a folder tree shows them.
void TDirectoryListBox::TakeIconsFromStyle() {
    m_delegate->SetIcons(style()->standardIcon(QStyle::SP_DirOpenIcon, nullptr, this),
                         style()->standardIcon(QStyle::SP_DirClosedIcon, nullptr, this));
}

}  // namespace kazeruno::vcl
