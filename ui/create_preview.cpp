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

// "first … last", or the one name of a batch of one, set apart by blanks from
// the words around it. Bare numbers are quoted, 「1」～「10」, lest they read
// as a count.
QString NameRange(const std::string& prefix, std::int32_t count, const std::string& suffix) {
    const QString first = Name(prefix, 1, count, suffix);
    const QString last = Name(prefix, count, count, suffix);
    if (prefix.empty() && suffix.empty()) {
        const QString quoted = QStringLiteral("「%1」").arg(first);
        return count <= 1 ? quoted : quoted + QStringLiteral("～「%1」").arg(last);
    }
    return u' ' + (count <= 1 ? first : first + QStringLiteral(" … ") + last) + u' ';
}

}  // namespace

QString CreatePreview(const TCreationRequest& request) {
    const QString target = QString::fromStdString(request.TargetFolder);
    const QString parents = NameRange(request.Prefix, request.Count, request.Suffix);
    if (!request.WithChildren)
        return QStringLiteral("%1 に%2を作成します（%3 個）")
            .arg(target, parents, ShownNumber(request.Count));
    const QString children =
        NameRange(request.ChildPrefix, request.ChildCount, request.ChildSuffix);
    return QStringLiteral("%1 に%2を作成し、それぞれの中に%3を作成します（合計 %4 個）")
        .arg(target, parents, children, ShownNumber(FolderTotal(request)));
}

}  // namespace kazeruno
