#include "vcl/folder_drop.h"

#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include "platform/folder_path.h"

namespace kazeruno::vcl {

QByteArray DroppedFolder(const QMimeData& data) {
    if (!data.hasUrls())
        return {};
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1)
        return {};
    const QUrl& url = urls.front();
    const QString host = url.host();
    if (!url.isLocalFile() || !(host.isEmpty() || host == QStringLiteral("localhost")))
        return {};
    // From the encoded form: decoding to text would replace the bytes of a
    // name that is not UTF-8 (%FF) and so name another folder.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return IsFolder(path.toStdString()) ? path : QByteArray();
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
