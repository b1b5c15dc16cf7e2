#include "vcl/folder_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace kazeruno::vcl {

QString DroppedFolder(const QMimeData& data) {
    if (!data.hasUrls())
        return QString();
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return QString();
    const QString path = urls.front().toLocalFile();
    return QFileInfo(path).isDir() ? path : QString();
}

bool AcceptFolderDrop(QDropEvent& event) {
    const Qt::DropActions possible = event.possibleActions();
    const Qt::DropAction action = possible.testFlag(Qt::LinkAction)   ? Qt::LinkAction
                                  : possible.testFlag(Qt::CopyAction) ? Qt::CopyAction
                                                                      : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction || !event.mimeData() ||
        DroppedFolder(*event.mimeData()).isEmpty()) {
        event.ignore();
        return false;
    }
    event.setDropAction(action);
    event.accept();
    return true;
}

}  // namespace kazeruno::vcl
