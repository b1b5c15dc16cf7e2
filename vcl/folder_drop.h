#pragma once

#include <QByteArray>
#include <functional>

class QDropEvent;
class QMimeData;
class QObject;

namespace kazeruno::vcl {

// Folders dropped from a file manager onto the folder picker.

// The one local folder that dragged data names (a text/uri-list), as the
// system's bytes, or an empty path when it names anything else: a file,
// several items, a remote address, a name with an escaped "/" or NUL.
QByteArray DroppedFolder(const QMimeData& data);

// Accepts a drag or drop that names one local folder, as a link or else a copy
// (never a move, after which the source would remove the folder); refuses any
// other, so that the no-drop cursor shows. True when accepted.
bool AcceptFolderDrop(QDropEvent& event);

// Ends a drop on context: accepts it as AcceptFolderDrop does and, once the
// drop has ended, hands its folder to open, so that a failure's message box
// does not keep the file manager waiting for the drop's answer. A refused
// drop opens nothing; neither does one whose context is gone by then.
void OpenDroppedFolder(QDropEvent& event, QObject* context,
                       std::function<void(const QByteArray&)> open);

}  // namespace kazeruno::vcl
