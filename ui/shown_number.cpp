#include "ui/shown_number.h"

#include <QLocale>

namespace kazeruno {

QString ShownNumber(std::int64_t value) {
    // Japanese grouping whatever the user's locale, as the texts around it are Japanese.
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(qlonglong(value));
}

}  // namespace kazeruno
