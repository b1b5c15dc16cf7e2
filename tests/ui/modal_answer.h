#pragma once

#include <QString>
#include <functional>

namespace kazeruno {

namespace vcl {
class TMessageBox;
}  // namespace vcl

// What a test saw of one modal box.
struct TModalSeen {
    int Count = 0;
    QString Caption;
    QString Text;
    bool HasIcon = false;
};

// Once the next modal box is open, records it in seen, runs inspect (if any)
// while it is still open, and presses its OK button. Arm it before the action;
// when no box opens within a minute, the test fails, saying so.
void AnswerNextModal(TModalSeen& seen, std::function<void(vcl::TMessageBox&)> inspect = {});

// As AnswerNextModal, but answers by pressing key (Enter, Escape) on the box.
void AnswerNextModalByKey(TModalSeen& seen, int key,
                          std::function<void(vcl::TMessageBox&)> inspect = {});

}  // namespace kazeruno
