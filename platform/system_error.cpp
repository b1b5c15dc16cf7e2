#include "platform/system_error.h"

#include <utility>

#include "platform/quoted.h"

namespace kazeruno {

ESystemError::ESystemError(std::string operation, std::string path, int code)
    : std::system_error(code, std::generic_category(), "cannot " + operation + " " + Quoted(path)),
      m_operation(std::move(operation)),
      m_path(std::move(path)) {}

}  // namespace kazeruno
