// The about window: its texts and layout, the keyboard (Enter closes, Escape
// does not), the close box, a fresh window at every opening, the link asking
// the desktop once per click, and About1Click showing it modally and freeing it.
#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

#include "platform/version.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application_title.h"
#include "vcl/button.h"
#include "vcl/label.h"
#include "vcl/menu_item.h"

using namespace kazeruno;
using namespace kazeruno::vcl;

namespace {

// Stands in for the user's browser: records every address it is asked to open.
class TUrlRecorder : public QObject {
    Q_OBJECT
  public:
    // Every address handed to Open, in order of arrival; the link test compares it to a list
    // holding one entry per click.
    QList<QUrl> Opened;
  public slots:
    // QDesktopServices::setUrlHandler reaches this by its name "Open", so it must stay a slot
    // taking a QUrl.
    void Open(const QUrl& url) { Opened.append(url); }
};

// Returns the first visible TForm2 among the top-level windows, or null; a hidden TForm2 that
// still exists is not returned.
TForm2* OpenAboutWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* about = dynamic_cast<TForm2*>(window); about && about->isVisible())
            return about;
    return nullptr;
}

// Runs step once the about window is open and modal, then ends its modal run.
void WhileModal(std::function<void(TForm2&)> step, bool* ran) {
    // A zero-delay shot runs only once an event loop turns, which is inside the ShowModal that
    // each caller starts right after arming it.
    QTimer::singleShot(0, [step, ran] {
        TForm2* about = OpenAboutWindow();
        // The window must be shown, modal and active before step runs, because the key tests need
        // it to hold the focus; until then the check re-arms itself with another zero-delay shot.
        if (!about || QApplication::activeModalWidget() != about || !about->isActiveWindow()) {
            WhileModal(step, ran);
            return;
        }
        step(*about);
        *ran = true;
        // The step may already have closed the window with Enter or the close box; Close is called
        // only when it is still shown.
        if (about->isVisible())
            about->Close();
    });
}

// Shows an about window modally, clicks its link clicks times, and tells
// whether the window was still the modal one afterwards.
bool ClickLinkWhileShown(int clicks) {
    // ShowModal blocks until WhileModal's step has run and the window is closed.
    TForm2 about;
    bool ran = false;
    bool stillModal = false;
    WhileModal(
        [&](TForm2& shown) {
            for (int click = 0; click < clicks; ++click)
                QTest::mouseClick(shown.Label4, Qt::LeftButton, {}, QPoint(3, 3));
            // Read right after the clicks: a box raised by a click, or the window closing, would
            // change the active modal widget.
            stillModal = QApplication::activeModalWidget() == &shown;
        },
        &ran);
    about.ShowModal();
    return ran && stillModal;
}

}  // namespace

class TForm2Test : public QObject {
    Q_OBJECT

  private slots:
    // The expected Label1 caption starts with this name, so the title is set once before any form
    // is built.
    void initTestCase() { SetApplicationTitle(QStringLiteral("Kazeruno")); }

    void ShowsItsTextsAtTheDesignedPlaces() {
        TForm2 about;
        QCOMPARE(about.Caption(), QStringLiteral("バージョン情報"));
        QCOMPARE(about.Label1->Caption(), QStringLiteral("Kazeruno\u3000\u3000version1.11"));
        // Only non-empty is required, so the test does not pin this label's text.
        QVERIFY(!about.Label2->Caption().isEmpty());
        QCOMPARE(about.Label3->Caption(), QStringLiteral("最新版は作者HPから入手できます。"));
        QCOMPARE(about.Label4->Caption(), QString::fromUtf8(kHomePage));
        QCOMPARE(about.Button1->Caption(), QStringLiteral("OK"));
        // The client area's size, not the window's, so the frame and title bar do not enter the
        // figure.
        QCOMPARE(about.Client()->size(), QSize(226, 155));
        QCOMPARE(about.pos(), QPoint(192, 107));
        QCOMPARE(about.Label1->pos(), QPoint(8, 16));
        QCOMPARE(about.Label2->pos(), QPoint(8, 40));
        QCOMPARE(about.Label3->pos(), QPoint(8, 72));
        QCOMPARE(about.Label4->pos(), QPoint(8, 96));
        QCOMPARE(about.Button1->geometry(), QRect(40, 120, 145, 25));
        QCOMPARE(about.Label4->font().pixelSize(), 12);
        QVERIFY(about.Label4->font().underline());
        QCOMPARE(about.Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(about.Label4->cursor().shape(), Qt::PointingHandCursor);
        // The label must be at least as wide as its text's advance, so the link is not clipped.
        QVERIFY(about.Label4->width() >=
                about.Label4->fontMetrics().horizontalAdvance(about.Label4->Caption()));
    }

    void CannotBeResized() {
        TForm2 about;
        about.show();
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
    }

    void EnterPressesOkAndEscapeDoesNothing() {
        TForm2 about;
        bool ran = false;
        bool stayedAfterEscape = false;
        bool closedByEnter = false;
        WhileModal(
            [&](TForm2& shown) {
                // Button1 must hold the focus at opening, so both keys below go to it.
                QCOMPARE(QApplication::focusWidget(), shown.Button1);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                stayedAfterEscape = shown.isVisible();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                closedByEnter = !shown.isVisible();
            },
            &ran);
        about.ShowModal();
        QVERIFY(ran);
        QVERIFY(stayedAfterEscape);
        QVERIFY(closedByEnter);
    }

    void CloseBoxEndsTheModalRun() {
        TForm2 about;
        bool ran = false;
        // close() is the window system's path, as from the close box, and returns true when the
        // close is accepted.
        WhileModal([](TForm2& shown) { QVERIFY(shown.close()); }, &ran);
        about.ShowModal();
        QVERIFY(ran);
        QVERIFY(!about.isVisible());
    }

    void LinkAsksTheDesktopOncePerClickAndStaysOpen() {
        TUrlRecorder recorder;
        // While this is set, every https address the application opens goes to recorder.Open
        // instead of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
        const bool stillModal = ClickLinkWhileShown(2);
        // Unset before the checks: a failing QVERIFY returns from the test and would otherwise
        // leave the handler in place for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY(stillModal);
        // Two clicks must give exactly two equal entries, one request per click.
        QCOMPARE(recorder.Opened, QList<QUrl>({QUrl(QString::fromUtf8(kHomePage)),
                                               QUrl(QString::fromUtf8(kHomePage))}));
    }

    void AFailingOpenerIsNotReported() {
        // No handler and no desktop here: the opener fails, and no box may come up.
        QVERIFY(ClickLinkWhileShown(1));
    }

    void About1ClickShowsAFreshModalWindowAndFreesIt() {
        TForm1 main;
        main.OnClose = [] {};
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Two openings: the first is moved to (400, 300), so the second must still come up at
        // (192, 107), showing that each opening gets a fresh window.
        for (int opening = 0; opening < 2; ++opening) {
            bool ran = false;
            QPoint placeAtOpening;
            WhileModal(
                [&](TForm2& shown) {
                    placeAtOpening = shown.pos();
                    shown.move(400, 300);  // the user moves it; the next opening forgets
                },
                &ran);
            main.About1Click();
            QVERIFY(ran);
            QCOMPARE(placeAtOpening, QPoint(192, 107));
            // After About1Click returns, no TForm2 may be visible or left among the top-level
            // windows.
            QCOMPARE(OpenAboutWindow(), nullptr);
            for (QWidget* window : QApplication::topLevelWidgets())
                QVERIFY(!dynamic_cast<TForm2*>(window));
        }
    }
};

QTEST_MAIN(TForm2Test)
#include "form2_test.moc"
