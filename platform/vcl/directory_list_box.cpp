#include "platform/vcl/directory_list_box.h"

#include <unistd.h>

#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cerrno>

#include "platform/exceptions.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/enter_key.h"
#include "platform/vcl/folder_drop.h"
#include "platform/vcl/folder_listing.h"
#include "platform/vcl/folder_row_delegate.h"

namespace kazeruno::vcl {

namespace {

constexpr int kItemHeight = 16;

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(kItemHeight, kItemHeight));
    setItemDelegate(
        new TFolderRowDelegate(this, kItemHeight, [this](int row) { return DepthOfRow(row); }));
    setAcceptDrops(true);
    // Not "activated": desktops that open on a single click would emit it then.
    connect(this, &QListWidget::doubleClicked, this,
            [this](const QModelIndex& index) { OpenRow(index.row()); });
    ShowStartFolder();
}

void TDirectoryListBox::ShowStartFolder() {
    const QString start = CurrentDirectory();
    if (start.isEmpty()) {
        // Nowhere to name: the root is the one place every user can see.
        Open(QStringLiteral("/"));
        return;
    }
    // The process stands there already: a folder that cannot be listed (or has
    // been deleted) stays the target, and its failures show when used.
    QStringList subfolders;
    try {
        subfolders = ListSubfolders(QStringLiteral("."));
    } catch (const Exception&) {
    }
    m_folder = QDir::cleanPath(start);
    Show(FolderChain(m_folder), subfolders);
}

void TDirectoryListBox::Open(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    if (path == m_folder)
        return;
    const QStringList subfolders = ListSubfolders(path);
    if (chdir(path.toUtf8().constData()) != 0)
        RaiseIoError(ESystemError("change directory to", path.toStdString(), errno));
    m_folder = path;
    Show(FolderChain(path), subfolders);
    if (OnChange)
        OnChange(m_folder);
    if (OnOpened)
        OnOpened();
}

void TDirectoryListBox::OpenRow(int row) {
    const QString target = PathOfRow(row);
    Dispatch([&] { Open(target); });
}

bool TDirectoryListBox::event(QEvent* event) {
    const bool handled = QListWidget::event(event);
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
        OpenRow(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::dragEnterEvent(QDragEnterEvent* event) {
    AcceptFolderDrop(*event);
}

void TDirectoryListBox::dragMoveEvent(QDragMoveEvent* event) {
    AcceptFolderDrop(*event);
}

void TDirectoryListBox::dropEvent(QDropEvent* event) {
    if (!AcceptFolderDrop(*event))
        return;
    // Opened once the drop has ended, so that a failure's message box does not
    // keep the file manager waiting for the drop's answer.
    const QString folder = DroppedFolder(*event->mimeData());
    QMetaObject::invokeMethod(
        this, [this, folder] { Dispatch([&] { Open(folder); }); }, Qt::QueuedConnection);
}

QString TDirectoryListBox::PathOfRow(int row) const {
    if (row < 0)
        return m_folder;
    if (row < m_chain.size())
        return m_chain[row];
    return JoinPath(m_folder, m_subfolders.value(row - m_chain.size()));
}

int TDirectoryListBox::DepthOfRow(int row) const {
    return std::min(row, int(m_chain.size()));
}

void TDirectoryListBox::Show(const QStringList& chain, const QStringList& subfolders) {
    m_chain = chain;
    m_subfolders = subfolders;
    QStringList rows{chain[0]};
    rows.reserve(chain.size() + subfolders.size());
    for (qsizetype depth = 1; depth < chain.size(); ++depth)
        rows.append(chain[depth].section(u'/', -1));
    rows.append(subfolders);
    clear();
    addItems(rows);
    ShowIcons();
    setCurrentRow(chain.size() - 1);
}

// An open folder on the chain, a closed one on the subfolders, as a folder tree shows them.
void TDirectoryListBox::ShowIcons() {
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon, nullptr, this);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon, nullptr, this);
    const int chainRows = int(m_chain.size());
    for (int row = 0; row < count(); ++row)
        item(row)->setIcon(row < chainRows ? open : closed);
}

}  // namespace kazeruno::vcl
