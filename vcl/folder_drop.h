#pragma once

#include <QByteArray>

class QDropEvent;
class QMimeData;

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

}  // namespace kazeruno::vcl
