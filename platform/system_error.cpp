#include "platform/system_error.h"

#include <utility>

namespace kazeruno {

namespace {

// A path as diagnostics quote it.
std::string QuotedPath(const std::string& path) {
    return "'" + path + "'";
}

}  // namespace

ESystemError::ESystemError(std::string operation, std::string path, int code)
    : std::system_error(code, std::generic_category(),
                        "cannot " + operation + " " + QuotedPath(path)),
      m_operation(std::move(operation)),
      m_path(std::move(path)) {}

}  // namespace kazeruno
