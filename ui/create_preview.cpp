#include "ui/create_preview.h"

#include <cstdint>
#include <string>

#include "core/creation_request.h"
#include "core/numbered_name.h"
#include "ui/shown_number.h"

namespace kazeruno {

namespace {

QString Name(const std::string& prefix, std::int32_t index, std::int32_t count,
             const std::string& suffix) {
    return QString::fromStdString(NumberedName(prefix, index, count, suffix));
}

// "first … last", or the one name of a batch of one.
QString NameRange(const std::string& prefix, std::int32_t count, const std::string& suffix) {
    const QString first = Name(prefix, 1, count, suffix);
    if (count <= 1)
        return first;
    return first + QStringLiteral(" … ") + Name(prefix, count, count, suffix);
}

}  // namespace

QString CreatePreview(const TCreationRequest& request) {
    const QString target = QString::fromStdString(request.TargetFolder);
    const QString parents = NameRange(request.Prefix, request.Count, request.Suffix);
    if (!request.WithChildren)
        return QStringLiteral("%1 に %2 を作成します（%3 個）")
            .arg(target, parents, ShownNumber(request.Count));
    const QString children =
        NameRange(request.ChildPrefix, request.ChildCount, request.ChildSuffix);
    return QStringLiteral("%1 に %2 を作成し、それぞれの中に %3 を作成します（合計 %4 個）")
        .arg(target, parents, children, ShownNumber(FolderTotal(request)));
}

}  // namespace kazeruno
