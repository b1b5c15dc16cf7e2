#pragma once

#include <QString>
#include <cstdint>

namespace kazeruno {

// value as the windows show a count of folders, thousands grouped: "99,990,000".
QString ShownNumber(std::int64_t value);

}  // namespace kazeruno
