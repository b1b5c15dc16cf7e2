/*
 * Turns dragged data that holds one file URI into a local folder path, and decides from it whether
 * to accept a drag. AcceptFolderDrop checks the data on every drag event. OpenDroppedFolder
 * accepts the drop and then queues the open callback on the context's event loop.
 */
#include "vcl/folder_drop.h"

#include <QDropEvent>
#include <QList>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>
#include <optional>
#include <string>
#include <utility>

#include "platform/file_uri.h"
#include "platform/folder_path.h"

namespace kazeruno::vcl {

QByteArray DroppedFolder(const QMimeData& data) {
    if (!data.hasUrls())
        return {};
    const QList<QUrl> urls = data.urls();
    // Several URLs name several items, so exactly one is required.
    if (urls.size() != 1)
        return {};
    // The URI as it came, escapes kept: decoding it to text would replace the
    // bytes of a name that is not UTF-8 (%FF) and so name another folder.
    const std::optional<std::string> path =
        LocalPathOfFileUri(urls.front().toEncoded().toStdString());
    if (!path)
        return {};
    // An empty result is how callers see a refusal.
    return IsFolder(*path) ? QByteArray::fromStdString(*path) : QByteArray();
}

bool AcceptFolderDrop(QDropEvent& event) {
    const Qt::DropActions possible = event.possibleActions();
    // A link is preferred over a copy; a drag that offers only a move is refused.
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

void OpenDroppedFolder(QDropEvent& event, QObject* context,
                       std::function<void(const QByteArray&)> open) {
    if (!AcceptFolderDrop(event))
        return;
    const QByteArray folder = DroppedFolder(*event.mimeData());
    // Queued, so open runs after this drop handler has returned; the lambda keeps its own copy of
    // folder.
    QMetaObject::invokeMethod(
        context, [open = std::move(open), folder] { open(folder); }, Qt::QueuedConnection);
}

}  // namespace kazeruno::vcl
