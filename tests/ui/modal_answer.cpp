#include "modal_answer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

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

void Poll(TModalSeen* seen, std::function<void(TMessageBox&)> inspect, int key, int triesLeft) {
    auto* box = dynamic_cast<TMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        if (triesLeft > 0)
            QTimer::singleShot(10, [=] { Poll(seen, inspect, key, triesLeft - 1); });
        return;
    }
    ++seen->Count;
    seen->Caption = box->windowTitle();
    seen->Text = box->Text();
    seen->HasIcon = ShowsIcon(*box);
    if (inspect)
        inspect(*box);
    if (key != 0)
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
    else
        box->OkButton()->click();
}

}  // namespace

void AnswerNextModal(TModalSeen& seen, std::function<void(TMessageBox&)> inspect) {
    QTimer::singleShot(0, [&seen, inspect] { Poll(&seen, inspect, 0, 500); });
}

void AnswerNextModalByKey(TModalSeen& seen, int key, std::function<void(TMessageBox&)> inspect) {
    QTimer::singleShot(0, [&seen, key, inspect] { Poll(&seen, inspect, key, 500); });
}

}  // namespace kazeruno
