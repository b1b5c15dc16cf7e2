#include "platform/vcl/directory_list_box.h"

#include <QKeyEvent>

#include <unistd.h>

#include <QDir>
#include <cerrno>

#include "platform/exceptions.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/folder_listing.h"

namespace {

constexpr int kItemHeight = 16;

QString Indent(int depth) {
    return QString(depth * 2, u' ');
}

QString StartFolder() {
    const QString current = QDir::currentPath();
    return current.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(current);
}

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Not "activated": desktops that open on a single click would emit it then.
    connect(this, &QListWidget::doubleClicked, this,
            [this](const QModelIndex& index) { OpenRow(index.row()); });
    try {
        Open(StartFolder());
    } catch (const Exception&) {
        Open(QStringLiteral("/"));
    }
}

void TDirectoryListBox::Open(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    const QStringList subfolders = ListSubfolders(path);
    if (chdir(path.toUtf8().constData()) != 0)
        throw Exception(IoErrorMessage(errno).toStdString());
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

void TDirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        OpenRow(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

QString TDirectoryListBox::PathOfRow(int row) const {
    if (row < 0)
        return m_folder;
    if (row < m_chain.size())
        return m_chain[row];
    return JoinPath(m_folder, m_subfolders.value(row - m_chain.size()));
}

void TDirectoryListBox::Show(const QStringList& chain, const QStringList& subfolders) {
    m_chain = chain;
    m_subfolders = subfolders;
    QStringList rows;
    rows.reserve(chain.size() + subfolders.size());
    for (qsizetype depth = 0; depth < chain.size(); ++depth)
        rows.append(Indent(depth) + (depth == 0 ? chain[0] : chain[depth].section(u'/', -1)));
    const QString subfolderIndent = Indent(chain.size());
    for (const QString& name : subfolders)
        rows.append(subfolderIndent + name);
    clear();
    addItems(rows);
    item(0)->setSizeHint(QSize(0, kItemHeight));
    setCurrentRow(chain.size() - 1);
}
