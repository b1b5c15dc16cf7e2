#include "modal_answer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <utility>

#include "vcl/message_box.h"

namespace kazeruno {

using namespace vcl;

namespace {

bool ShowsIcon(const TMessageBox& box) {
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            return true;
    return false;
}

// A minute, as every wait of the end-to-end steps: long enough that only a
// box that never opens runs out of it, however loaded the machine.
constexpr qint64 kPatienceMs = 60'000;

// One armed answer: what to do with the box, and the test it belongs to.
struct TAnswer {
    TModalSeen* Seen;
    std::function<void(TMessageBox&)> Inspect;
    int Key;
    QElapsedTimer Waited;
    QByteArray Test = QTest::currentTestFunction();
    QByteArray Tag = QTest::currentDataTag();
};

void Poll(const std::shared_ptr<TAnswer>& answer) {
    // A test that ended without its box has failed on its own checks; its
    // answer must not take a later test's box.
    if (answer->Test != QTest::currentTestFunction() || answer->Tag != QTest::currentDataTag())
        return;
    auto* box = dynamic_cast<TMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        if (answer->Waited.hasExpired(kPatienceMs)) {
            QTest::qFail("no message box opened within a minute of being awaited", __FILE__,
                         __LINE__);
            // Some other modal window would hold the test for good: it goes, so that the test ends.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        QTimer::singleShot(10, [answer] { Poll(answer); });
        return;
    }
    TModalSeen* seen = answer->Seen;
    ++seen->Count;
    seen->Caption = box->windowTitle();
    seen->Text = box->Text();
    seen->HasIcon = ShowsIcon(*box);
    if (answer->Inspect)
        answer->Inspect(*box);
    if (answer->Key != 0)
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(answer->Key));
    else
        box->OkButton()->click();
}

// Starts looking for the box once the action has had its turn.
void Arm(TModalSeen& seen, std::function<void(TMessageBox&)> inspect, int key) {
    auto answer = std::make_shared<TAnswer>(TAnswer{&seen, std::move(inspect), key, {}});
    answer->Waited.start();
    QTimer::singleShot(0, [answer] { Poll(answer); });
}

}  // namespace

void AnswerNextModal(TModalSeen& seen, std::function<void(TMessageBox&)> inspect) {
    Arm(seen, std::move(inspect), 0);
}

void AnswerNextModalByKey(TModalSeen& seen, int key, std::function<void(TMessageBox&)> inspect) {
    Arm(seen, std::move(inspect), key);
}

}  // namespace kazeruno
