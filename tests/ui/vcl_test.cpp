// The widget layer's own promises: the dispatch point and the error display,
// the message boxes and buttons with either Enter key, forms closing and
// showing modally, and the key-press event of the edit fields.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <stdexcept>
#include <vector>

#include "key_typing.h"
#include "modal_answer.h"
#include "platform/exceptions.h"
#include "platform/system_error.h"
#include "vcl/application.h"
#include "vcl/application_arguments.h"
#include "vcl/application_title.h"
#include "vcl/button.h"
#include "vcl/caption_text.h"
#include "vcl/dispatch.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/main_menu.h"
#include "vcl/menu_item.h"
#include "vcl/message_box.h"
#include "vcl/plain_tool_tip.h"

using namespace kazeruno;
using namespace kazeruno::vcl;

// Each private slot is one test; a slot ending in _data supplies rows that QFETCH reads in the
// slot of the same name.
class TVclTest : public QObject {
    Q_OBJECT

  private slots:
    // The dispatch and notice tests expect this title as the caption of their boxes.
    void initTestCase() { SetApplicationTitle(QStringLiteral("Kazeruno")); }

    // The create button's preview: one line up to about 80 characters, however
    // narrow Qt's tooltip would make a rich text; beyond that, broken between
    // words only. Markup in a folder name stays literal.
    void ToolTipKeepsLinesWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("preview") << QStringLiteral(
                                        "/home/user/写真 に 画像01 … 画像50 を作成します（50 個）")
                                 << true;
        // 76 x's, a blank and "<b>" make 80 characters, which must stay on one line, with the
        // markup shown literally.
        QTest::newRow("80 characters") << QString(76, u'x') + QStringLiteral(" <b>") << true;
        // 60 a's and 60 b's with blanks between the words: too long for one line, yet breakable at
        // each blank.
        QTest::newRow("long, with blanks")
            << QStringLiteral("/tmp に 画像01 … 画像50 を作成し、それぞれの中に ") +
                   QString(60, u'a') + QStringLiteral(" … ") + QString(60, u'b') +
                   QStringLiteral(" を作成します（合計 3,050 個）")
            << false;
    }
    void ToolTipKeepsLinesWhole() {
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        QWidget owner;
        owner.resize(200, 100);
        owner.show();
        SetPlainToolTip(&owner, text);
        QTextDocument document;
        // The tooltip is rich text; loading it as HTML and taking its plain text gives the lines a
        // user sees, one per '\n'.
        document.setHtml(owner.toolTip());
        const QStringList shown = document.toPlainText().split(u'\n');
        QCOMPARE(shown.size() == 1, oneLine);
        const int lines = int(shown.size());
        // Joining with one blank gives back the text only if every break replaced exactly one
        // blank and nothing else was dropped or escaped.
        QCOMPARE(shown.join(u' '), text);  // every break at a blank, nothing lost
        for (const QString& line : shown)
            QVERIFY2(line.size() <= kToolTipLineLength, qPrintable(line));

        // Shows the real tip to measure it; Qt's tip window is found among the top-level widgets
        // by its class name, QTipLabel.
        QToolTip::showText(owner.mapToGlobal(QPoint(10, 10)), owner.toolTip(), &owner);
        QWidget* tip = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QTipLabel") && window->isVisible())
                tip = window;
        QVERIFY(tip);
        const QFontMetrics metrics(tip->font());
        int widest = 0;
        for (const QString& line : shown)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        QVERIFY2(tip->width() >= widest, qPrintable(QString::number(tip->width())));
        // Under (lines + 1) line spacings: for one line, less than two, so Qt added no wrapped
        // line of its own.
        QVERIFY2(tip->height() < (lines + 1) * metrics.lineSpacing(),
                 qPrintable(QString::number(tip->height())));
        // Hidden so the tip does not carry over into the next row.
        QToolTip::hideText();
    }

    void ErrorDisplayAddsFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // Rows probe which final characters get a stop: a letter, a digit, '/' and a character
        // beyond the BMP do; '.', ')', ',' and a blank do not, and empty stays empty.
        QTest::newRow("japanese") << "'x' は整数ではありません"
                                  << "'x' は整数ではありません.";
        QTest::newRow("letter") << "abc"
                                << "abc.";
        QTest::newRow("digit") << "I/O エラー (5"
                               << "I/O エラー (5.";
        QTest::newRow("slash sorts above") << "a/"
                                           << "a/.";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("closing paren") << "I/O エラー (21)"
                                       << "I/O エラー (21)";
        QTest::newRow("comma sorts below") << "a,"
                                           << "a,";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("empty") << ""
                               << "";
        // The emoji is a surrogate pair in a QString; the expected stop shows the rule judges the
        // whole character, not the lone low surrogate at the end.
        QTest::newRow("beyond the BMP") << "x😀"
                                        << "x😀.";
    }
    void ErrorDisplayAddsFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorDisplayText(message), shown);
    }

    void DispatchShowsWhatAHandlerThrowsAndGoesOn() {
        TModalSeen seen;
        // Armed before Dispatch, because Dispatch shows its box modally and returns only after the
        // answer, which is polled from that box's own event loop.
        AnswerNextModal(seen);
        // False means the handler threw; the box answered in the meantime raises seen.Count by
        // one.
        QVERIFY(!Dispatch([] { throw EConvertError("abc"); }));
        QCOMPARE(seen.Count, 1);
        QCOMPARE(seen.Caption, QStringLiteral("Kazeruno"));
        QCOMPARE(seen.Text, QStringLiteral("'abc' は整数ではありません."));
        QVERIFY(seen.HasIcon);

        AnswerNextModal(seen);
        QVERIFY(!Dispatch([] { throw std::runtime_error("plain"); }));
        QCOMPARE(seen.Count, 2);
        QCOMPARE(seen.Text, QStringLiteral("plain."));

        // A handler that returns, or a null one, gives true and shows no box, so Count stays at 2.
        QVERIFY(Dispatch([] {}));
        QVERIFY(Dispatch(nullptr));
        QCOMPARE(seen.Count, 2);
    }

    // What a handler throws that brings no text of its own still shows one,
    // never an empty box; a system cause nested in a failure is not shown.
    void DispatchShowsATextForEveryFailure_data() {
        // failure picks what the handler throws: 0 an int, 1 a runtime_error with an empty what(),
        // 2 a file error with a system error as its cause.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("shown");
        const QString own = QStringLiteral("原因不明のエラーが発生しました.");
        QTest::newRow("int") << 0 << own;
        QTest::newRow("empty what()") << 1 << own;
        QTest::newRow("with a cause")
            << 2 << QStringLiteral("ファイル /x/Pelutana.ini を作成できません.");
    }
    void DispatchShowsATextForEveryFailure() {
        QFETCH(int, failure);
        QFETCH(QString, shown);
        TModalSeen seen;
        AnswerNextModal(seen);
        QVERIFY(!Dispatch([failure] {
            if (failure == 0)
                throw 42;
            if (failure == 1)
                throw std::runtime_error("");
            // The expected row 2 text is the file error's message alone; the nested system error
            // adds nothing.
            RaiseWithCause(EFCreateError("/x/Pelutana.ini"),
                           ESystemError("replace", "/x/Pelutana.ini", EISDIR));
        }));
        QCOMPARE(seen.Count, 1);
        QCOMPARE(seen.Text, shown);
    }

    void WarningBoxAnswersEnterAndEscape_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void WarningBoxAnswersEnterAndEscape() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TModalSeen seen;
        bool closedByKey = false;
        AnswerNextModal(seen, [&](TMessageBox& box) {
            // keyClick is delivered synchronously, so visibility read right after tells whether
            // that key alone closed the box.
            QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            closedByKey = !box.isVisible();
        });
        ShowWarningBox(QStringLiteral("親フォルダの作成数は1～9999までに設定してください。"));
        QCOMPARE(seen.Caption, QStringLiteral("警告"));
        QVERIFY(seen.HasIcon);
        QVERIFY(closedByKey);
    }

    // A button is clicked once by Return, keypad Enter or Space, and not at all when Ctrl or Shift
    // is held.
    void AFocusedButtonAnswersEitherEnterKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Shift+keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << 0;
    }
    void AFocusedButtonAnswersEitherEnterKey() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        // The button has no parent and is never shown; the key event is delivered to it directly.
        TButton button(nullptr);
        int clicked = 0;
        button.OnClick = [&] { ++clicked; };
        QTest::keyClick(&button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked, clicks);
    }

    void BoxesWrapAtHalfTheScreenAndSitInItsCentre() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Sixty repeats of one sentence: far too long for one line at half the screen.
        const QString longText = QString(QStringLiteral("とても長い説明文です。")).repeated(60);
        TModalSeen seen;
        int widest = 0;
        QPoint centre;
        QString okCaption;
        AnswerNextModal(seen, [&](TMessageBox& box) {
            for (const QLabel* label : box.findChildren<QLabel*>())
                widest = std::max(widest, label->width());
            centre = box.frameGeometry().center();
            okCaption = box.OkButton()->text();
        });
        ShowNotice(longText);
        QCOMPARE(seen.Caption, QStringLiteral("Kazeruno"));
        QVERIFY(!seen.HasIcon);
        // The widest label must lie between a quarter and a half of the available width, so long
        // text wraps near half rather than much narrower.
        QVERIFY2(widest <= screen.width() / 2, qPrintable(QString::number(widest)));
        QVERIFY(widest > screen.width() / 4);
        // Within 2 pixels of the screen centre, leaving room for rounding.
        QVERIFY((centre - screen.center()).manhattanLength() <= 2);
        QCOMPARE(okCaption, QStringLiteral("OK"));

        // ShowWarningNotice keeps the same caption as ShowNotice, but with an icon.
        AnswerNextModal(seen);
        ShowWarningNotice(QStringLiteral("1 個のフォルダを作成できませんでした。"));
        QCOMPARE(seen.Caption, QStringLiteral("Kazeruno"));
        QVERIFY(seen.HasIcon);
    }

    void ALongPathWrapsInsteadOfBeingCutOff() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // 300 b's form one word with no blank, so it can only be broken inside the word.
        const QString path =
            QStringLiteral("/tmp/") + QString(300, u'b') + QStringLiteral("/画像01");
        const QString text = QStringLiteral("1 個のフォルダを作成できませんでした。\n") + path;
        TModalSeen seen;
        QStringList overflowing;
        QString shown;
        AnswerNextModal(seen, [&](TMessageBox& box) {
            for (const QLabel* label : box.findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                shown = label->text();
                // Each displayed line is measured against the label's own width, and the label
                // against half the screen.
                for (const QString& line : label->text().split(u'\n'))
                    if (label->fontMetrics().horizontalAdvance(line) > label->width() ||
                        label->width() > screen.width() / 2)
                        overflowing << line;
            }
        });
        ShowWarningNotice(text);
        QCOMPARE(seen.Text, text);
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(u'|')));
        // With every '\n' removed from both, equality shows that line breaks were only added and
        // no character was lost.
        QCOMPARE(shown.remove(u'\n'), QString(text).remove(u'\n'));
    }

    // A missing start folder of 6,000 bytes: the box keeps to the screen, its
    // OK button included, and shows the path's start and end around one "…".
    void AVeryLongPathIsShortenedInItsMiddleToFitTheScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Six thousand c's make a path far taller than the screen, even when wrapped.
        const QString path =
            QStringLiteral("/tmp/") + QString(6000, u'c') + QStringLiteral("/画像01");
        const QString text = QStringLiteral("フォルダ ") + path + QStringLiteral(" がありません。");
        TModalSeen seen;
        QRect frame, ok;
        QString shown;
        AnswerNextModal(seen, [&](TMessageBox& box) {
            frame = box.frameGeometry();
            ok = QRect(box.OkButton()->mapToGlobal(QPoint()), box.OkButton()->size());
            for (const QLabel* label : box.findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    shown = label->text();
        });
        ShowWarningBox(text);
        QCOMPARE(seen.Text, text);
        // Both the frame and the OK button must lie within the screen's available area.
        QVERIFY2(screen.contains(frame),
                 qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
        QVERIFY(screen.contains(ok));
        const QStringList lines = shown.split(u'\n');
        // A line holding only "…" marks the cut; its index above 0 means some head text comes
        // before it.
        const qsizetype gap = lines.indexOf(QStringLiteral("…"));
        QVERIFY(gap > 0);
        const QString head = lines.mid(0, gap).join(QString());
        const QString tail = lines.mid(gap + 1).join(QString());
        // Joined without separators, the head must be a prefix of the text reaching into the c's,
        // and the tail a suffix starting in them.
        QVERIFY2(text.startsWith(head) && head.startsWith(QStringLiteral("フォルダ /tmp/c")),
                 qPrintable(head));
        QVERIFY2(text.endsWith(tail) && tail.endsWith(QStringLiteral("c/画像01 がありません。")),
                 qPrintable(tail));
    }

    void XWaylandIsChosenOnlyWhereBothDisplaysAreNamedAndNoPlatform_data() {
        QTest::addColumn<QString>("qpaPlatform");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("platformArgument");
        QTest::addColumn<bool>("prefersX11");
        // A null QString stands for an unset variable and "" for one set but empty; value turns
        // null into nullptr.
        const QString none;  // unset
        // True only with QT_QPA_PLATFORM unset or empty, WAYLAND_DISPLAY and DISPLAY both
        // non-empty, and no -platform argument; each later row breaks one of these.
        QTest::newRow("Wayland session with XWayland") << none << "wayland-0"
                                                       << ":0" << false << true;
        QTest::newRow("QT_QPA_PLATFORM empty") << ""
                                               << "wayland-0"
                                               << ":0" << false << true;
        QTest::newRow("Wayland chosen") << "wayland"
                                        << "wayland-0"
                                        << ":0" << false << false;
        QTest::newRow("X chosen") << "xcb"
                                  << "wayland-0"
                                  << ":0" << false << false;
        QTest::newRow("-platform given") << none << "wayland-0"
                                         << ":0" << true << false;
        QTest::newRow("Wayland alone") << none << "wayland-0" << none << false << false;
        QTest::newRow("DISPLAY empty") << none << "wayland-0"
                                       << "" << false << false;
        QTest::newRow("X alone") << none << none << ":0" << false << false;
        QTest::newRow("WAYLAND_DISPLAY empty") << none << ""
                                               << ":0" << false << false;
    }
    void XWaylandIsChosenOnlyWhereBothDisplaysAreNamedAndNoPlatform() {
        QFETCH(QString, qpaPlatform);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, display);
        QFETCH(bool, platformArgument);
        QFETCH(bool, prefersX11);
        const auto value = [](const QString& text, const QByteArray& bytes) {
            return text.isNull() ? nullptr : bytes.constData();
        };
        // The bytes live in named arrays, so the pointers handed to PrefersX11 stay valid for the
        // whole call.
        const QByteArray qpa = qpaPlatform.toUtf8(), wayland = waylandDisplay.toUtf8(),
                         x11 = display.toUtf8();
        QCOMPARE(PrefersX11(value(qpaPlatform, qpa), value(waylandDisplay, wayland),
                            value(display, x11), platformArgument),
                 prefersX11);
    }

    void ClientAreaLiesBelowTheMenuBar() {
        TForm form;
        // Parented to the form, so the menu is freed along with it.
        auto* menu = new TMainMenu(&form);
        menu->Add(QStringLiteral("テンプレート(&T)"))->Add(QStringLiteral("「画像」を10個(&C)"));
        form.SetClientSize(577, 393);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The client size excludes the menu bar: the client starts at the bar's height, and the
        // window is that much taller than 393.
        QCOMPARE(form.Client()->size(), QSize(577, 393));
        QVERIFY(menu->height() > 0);
        QCOMPARE(form.Client()->y(), menu->height());
        QCOMPARE(form.size(), QSize(577, 393 + menu->height()));
    }

    // A busy window takes no choice from its menu, also when assistive
    // technology presses an item through its accessible action.
    void MenuItemsOfADisabledWindowDoNothing() {
        TForm form;
        auto* menu = new TMainMenu(&form);
        TMenuItem* top = menu->Add(QStringLiteral("バージョン情報"));
        TMenuItem* dropped = menu->Add(QStringLiteral("テンプレート(&T)"))
                                 ->Add(QStringLiteral("「画像」を10個(&C)"));
        int clicks = 0;
        top->OnClick = [&] { ++clicks; };
        dropped->OnClick = [&] { ++clicks; };
        form.SetEnabled(false);
        // trigger() is the path an accessible action takes; while the form is disabled, neither
        // item may run OnClick.
        top->trigger();
        dropped->trigger();
        QCOMPARE(clicks, 0);
        form.SetEnabled(true);
        top->trigger();
        dropped->trigger();
        QCOMPARE(clicks, 2);
    }

    // The batch disables the whole window; the control that had the focus
    // has it again afterwards, whichever name took the window out of use.
    void FocusIsKeptAcrossDisableAndEnable_data() {
        // true takes the form out of use through the layer's SetEnabled, false through Qt's
        // setEnabled; both must give the focus back.
        QTest::addColumn<bool>("layerNames");
        QTest::newRow("SetEnabled") << true;
        QTest::newRow("setEnabled") << false;
    }
    void FocusIsKeptAcrossDisableAndEnable() {
        QFETCH(bool, layerNames);
        TForm form;
        auto* first = new TEdit(form.Client());
        auto* second = new TEdit(form.Client());
        second->SetBounds(0, 30, 100, 20);
        form.SetClientSize(200, 100);
        form.show();
        form.activateWindow();
        // The window must be active before SetFocus can make second the application's focus
        // widget; QTRY_COMPARE waits for that to happen.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        second->SetFocus();
        QTRY_COMPARE(QApplication::focusWidget(), second);
        if (layerNames)
            form.SetEnabled(false);
        else
            form.setEnabled(false);
        QVERIFY(!second->hasFocus());
        if (layerNames)
            form.SetEnabled(true);
        else
            form.setEnabled(true);
        QCOMPARE(QApplication::focusWidget(), second);
        // first is checked as well, so the focus did not fall back to the first edit.
        QVERIFY(first != QApplication::focusWidget());
    }

    void ClosingRunsOnCloseAndClosesEvenWhenItFails() {
        TForm form;
        form.show();
        int closes = 0;
        // Throwing from OnClose: the error must be shown through a box, and the form must still
        // close.
        form.OnClose = [&] {
            ++closes;
            throw EFCreateError("/x/Pelutana.ini");
        };
        TModalSeen seen;
        AnswerNextModal(seen);
        form.Close();
        QCOMPARE(closes, 1);
        QCOMPARE(seen.Text, QStringLiteral("ファイル /x/Pelutana.ini を作成できません."));
        QVERIFY(!form.isVisible());
    }

    void ShowModalReturnsWhenTheFormCloses() {
        TForm dialog;
        dialog.SetBorderStyle(TBorderStyle::Dialog);
        dialog.SetClientSize(226, 155);
        bool wasModal = false;
        // Runs inside ShowModal's event loop, where the dialog must be the active modal widget.
        QTimer::singleShot(0, [&] {
            wasModal = QApplication::activeModalWidget() == &dialog;
            dialog.Close();
        });
        dialog.ShowModal();
        QVERIFY(wasModal);
        QVERIFY(!dialog.isVisible());
        // For this dialog, the window size equals the client size set above.
        QCOMPARE(dialog.size(), QSize(226, 155));
    }

    void CreateRunsOnCreateThroughTheDispatchPoint() {
        TForm form;
        form.OnCreate = [] { throw EFOpenError("/x/Pelutana.ini"); };
        TModalSeen seen;
        AnswerNextModal(seen);
        // DoCreate runs OnCreate; the throw is turned into a box instead of leaving the call.
        form.DoCreate();
        QCOMPARE(seen.Text, QStringLiteral("ファイル /x/Pelutana.ini は開けません."));
    }

    void EveryTypedCharacterPassesOnKeyPress() {
        TEdit edit(nullptr);
        std::vector<char32_t> keys;
        edit.OnKeyPress = [&](char32_t& key) { keys.push_back(key); };
        TypeCharacters(&edit, QStringLiteral("a画"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&edit, Qt::Key_Left);  // no character
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("像!"));
        QApplication::sendEvent(&edit, &commit);
        // Backspace gives 8, Ctrl+A gives 1 and Ctrl+Shift+Z gives 26, their ASCII control codes;
        // Left gives nothing, and the input-method commit arrives one key per character.
        const std::vector<char32_t> expected{U'a', U'画', 8, 1, 26, U'像', U'!'};
        QCOMPARE(keys, expected);
    }

    void AKeySetToZeroHasNoEffect() {
        TEdit edit(nullptr);
        // A handler that sets the key to 0 swallows it: '?', Backspace (8) and Ctrl+V (22) here.
        edit.OnKeyPress = [](char32_t& key) {
            if (key == U'?' || key == 8 || key == 22)
                key = 0;
        };
        // "a?b" leaves "ab"; Backspace is swallowed, the paste is blocked, the commit "c?d" adds
        // "cd", and the three modified keys add nothing, giving "abcd".
        QTest::keyClicks(&edit, QStringLiteral("a?b"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("c?d"));
        QApplication::sendEvent(&edit, &commit);
        QTest::keyClick(&edit, Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(&edit, Qt::Key_E, Qt::MetaModifier);
        QTest::keyClick(&edit, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(edit.Text(), QStringLiteral("abcd"));
        // SetText does not pass through OnKeyPress, so its '?' stays.
        edit.SetText(QStringLiteral("by program?"));
        QCOMPARE(edit.Text(), QStringLiteral("by program?"));
    }

    void AccessibleCaptionDropsTheAccessKeyMark() {
        // A single '&' marks the access key and is dropped; "&&" stands for one literal '&'.
        QCOMPARE(AccessibleCaption(QStringLiteral("終了(&X)")), QStringLiteral("終了(X)"));
        QCOMPARE(AccessibleCaption(QStringLiteral("A && B")), QStringLiteral("A & B"));
        QCOMPARE(AccessibleCaption(QStringLiteral("作成する")), QStringLiteral("作成する"));
    }
};

// QTEST_MAIN builds the application and runs every test slot; the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TVclTest)
#include "vcl_test.moc"
