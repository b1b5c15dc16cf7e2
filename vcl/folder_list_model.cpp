#include "vcl/folder_list_model.h"

#include <QLocale>
#include <algorithm>

#include "vcl/folder_listing.h"

namespace kazeruno::vcl {

namespace {

// What a screen reader says of a row beyond its name: the level that the
// indent shows (the root's is 1) and whether it is the open folder.
QString LevelText(int depth, bool open) {
    const QString level =
        QStringLiteral("階層 %1").arg(QLocale(QLocale::English).toString(depth + 1));
    return open ? QStringLiteral("開いているフォルダ、") + level : level;
}

}  // namespace

TFolderListModel::TFolderListModel(QObject* parent) : QAbstractListModel(parent) {}

void TFolderListModel::Reset(const QByteArrayList& chain, const QByteArrayList& subfolders) {
    beginResetModel();
    m_chain = chain;
    m_subfolders = subfolders;
    endResetModel();
}

int TFolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_chain.size() + m_subfolders.size());
}

QVariant TFolderListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int chainRows = int(m_chain.size());
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    switch (role) {
        case Qt::DisplayRole:
            if (row >= chainRows)
                return ShownText(m_subfolders[row - chainRows]);
            // The root by its path, every folder below it by its name.
            return ShownText(row == 0 ? m_chain[0]
                                      : m_chain[row].mid(m_chain[row].lastIndexOf('/') + 1));
        case Qt::AccessibleDescriptionRole:
            return LevelText(std::min(row, chainRows), row == chainRows - 1);
        case kDepthRole:
            return std::min(row, chainRows);
        case kOnChainRole:
            return row < chainRows;
        default:
            return {};
    }
}

}  // namespace kazeruno::vcl
