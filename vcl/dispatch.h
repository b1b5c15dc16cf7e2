#pragma once

#include <functional>

namespace kazeruno::vcl {

// The one place where the program's event handlers run. What a handler throws
// is shown by the general error display, told in one line on standard error
// (its system cause where it has one), and goes no further: nothing of ours
// ever crosses Qt's event loop, and the loop goes on.

// Runs handler (when set); true when it returned normally, false when it threw.
bool Dispatch(const std::function<void()>& handler) noexcept;

}  // namespace kazeruno::vcl
