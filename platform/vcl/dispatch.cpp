#include "platform/vcl/dispatch.h"

#include "platform/exceptions.h"
#include "platform/vcl/error_display.h"

namespace kazeruno::vcl {

bool Dispatch(const std::function<void()>& handler) noexcept {
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const Exception& e) {
        ShowErrorDisplay(e.Message());
    } catch (const std::exception& e) {
        ShowErrorDisplay(e.what());
    } catch (...) {
        // Not ours and without a message; still never let it reach Qt.
        ShowErrorDisplay("");
    }
    return false;
}

}  // namespace kazeruno::vcl
