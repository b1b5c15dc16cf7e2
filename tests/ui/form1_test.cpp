// The main window's handlers: templates, the child panel, the count warnings
// and their resets, a count that is no integer, the batch with its captions,
// notice and failure report, the key filters through real key events, and the
// create button's preview of what it will make.
// The settings file is left alone: FormCreate is not run, and OnClose is
// replaced by a recorder before anything could close the window.
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <functional>

#include "key_typing.h"
#include "modal_answer.h"
#include "platform/exceptions.h"
#include "tests/support/small_tmpfs.h"
#include "ui/form1.h"
#include "vcl/application_title.h"
#include "vcl/button.h"
#include "vcl/check_box.h"
#include "vcl/directory_list_box.h"
#include "vcl/edit.h"
#include "vcl/menu_item.h"
#include "vcl/message_box.h"
#include "vcl/panel.h"

using namespace kazeruno;
using namespace kazeruno::vcl;

namespace {

// Gives only subfolder names, sorted by name and without . and .., so "f01_x" comes first and
// "f12_x" last; a path that does not exist gives an empty list, so an isEmpty check also passes
// when the target folder is gone.
QStringList FoldersIn(const QString& path) {
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The create button's tooltip as the user reads it, checked against the
// description a screen reader gets.
QString Preview(const TButton* button) {
    // The tooltip is rich text, so it is parsed rather than compared raw: markup is dropped and
    // entities are decoded, and the "markup stays text" row then reads "<b>1&amp;" only if the
    // button escaped the fields.
    QTextDocument shown;
    shown.setHtml(button->toolTip());
    // Long lines are broken at a blank for the tooltip, and only there.
    const QString text = shown.toPlainText().replace(u'\n', u' ');
    // A mismatch is returned as the result itself, so the caller's QCOMPARE prints both texts
    // instead of a bare failure.
    if (text != button->accessibleDescription())
        return QStringLiteral("tooltip '%1' but description '%2'")
            .arg(text, button->accessibleDescription());
    // When both agree, the shared text is the preview, which the cases compare in full.
    return text;
}

// Runs the test case named slot again in a child process under strace with
// options, KAZERUNO_UNDER_STRACE set there (and environment added); started
// gives the running child to a caller that acts on it meanwhile. The child has
// no session bus to find: a D-Bus client that autolaunched one would leave a
// daemon that strace, following it, waits for forever. Returns the child's
// output, empty when it ended well.
QByteArray RunAgainUnderStrace(const char* slot, const QStringList& options,
                               const QProcessEnvironment& added = {},
                               const std::function<void(QProcess&)>& started = {}) {
    // Runs the binary's own path with one slot name, so QtTest in the child runs that single case
    // and no other.
    QProcess traced;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The caller's variables go in first and the fixed ones after, so added cannot override the
    // child marker or the bus address.
    environment.insert(added);
    environment.insert("KAZERUNO_UNDER_STRACE", "1");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // LeakSanitizer cannot work under ptrace.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    // The child inherits this whole environment, including KAZERUNO_LOST_TARGET when a caller adds
    // it.
    traced.setProcessEnvironment(environment);
    // Merged channels put strace's own messages and the child's QtTest output in one stream, which
    // is what a failure returns.
    traced.setProcessChannelMode(QProcess::MergedChannels);
    // -f follows the child's threads and forks, and -qq drops strace's attach and exit notes; the
    // caller's options, such as -o, -e trace and -e inject, go between these and the program.
    traced.start("strace", QStringList{"-f", "-qq"} + options +
                               QStringList{QCoreApplication::applicationFilePath(), slot});
    // There is no timeout here; if strace cannot be started, the returned text is non-empty and so
    // counts as a failure.
    if (!traced.waitForStarted(-1))
        return "strace did not run";
    // started runs while the child is still alive, and the wait below only begins once it returns.
    if (started)
        started(traced);
    // No timeout either: a child that never ends keeps this case waiting.
    traced.waitForFinished(-1);
    const QByteArray output = traced.readAll();
    // Success needs both a normal exit and exit code 0; a crash or a failed case in the child
    // returns its output instead.
    if (traced.exitStatus() == QProcess::NormalExit && traced.exitCode() == 0)
        return {};
    // A failure with no output still returns text, since an empty result means success to every
    // caller.
    return output.isEmpty() ? QByteArray("the traced run failed") : output;
}

// Whether this run is the child of RunAgainUnderStrace.
bool UnderStrace() {
    // Only the variable's presence is checked, so any value marks the child run.
    return qEnvironmentVariableIsSet("KAZERUNO_UNDER_STRACE");
}

// The two count warnings, as the window shows them.
const QString kParentWarning = "親フォルダの作成数は1～9999までに設定してください。";
// Both warnings are compared in full, as the text of the box after a click and as the create
// button's preview before one.
const QString kChildWarning = "子フォルダの作成数は1～9999までに設定してください。";

}  // namespace

// Each case gets a fresh window and a fresh temporary target folder; the cases that need root or
// strace skip themselves or run again in a child.
class TForm1Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetApplicationTitle(QStringLiteral("Kazeruno")); }

    // Runs before every case: the target must exist before the window opens it, and the window
    // must be on screen before clicks, key events or focus checks.
    void init() {
        m_target = std::make_unique<QTemporaryDir>();
        m_form = std::make_unique<TForm1>();
        m_closes = 0;
        // Each call is counted, so a case can tell whether a batch asked to close the window, and
        // how many times.
        m_form->OnClose = [this] { ++m_closes; };
        // The target is opened by its encoded bytes, the same way later cases open mount points
        // and a name that is not UTF-8.
        m_form->DirectoryListBox1->Open(QFile::encodeName(m_target->path()));
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // The window goes first, while the folder it targets still exists; the temporary folder then
    // removes itself together with everything a batch made in it.
    void cleanup() {
        m_form.reset();
        m_target.reset();
    }

    // The defaults checked here are what the other cases start from: counts of 1, an empty prefix,
    // children off and the child panel hidden.
    void StartsAsDesigned() {
        QCOMPARE(m_form->Caption(), QStringLiteral("Kazeruno"));
        QCOMPARE(m_form->Edit2->Text(), QStringLiteral("1"));
        QCOMPARE(m_form->Edit6->Text(), QStringLiteral("1"));
        QVERIFY(m_form->Edit1->Text().isEmpty());
        QVERIFY(!m_form->kocheck->Checked());
        QVERIFY(!m_form->Panel2->isVisible());
        // The client area's designed size, in pixels.
        QCOMPARE(m_form->Client()->size(), QSize(577, 393));
        QCOMPARE(m_form->Edit1->accessibleName(), QStringLiteral("先頭文字列"));
        // A screen reader tells each parent field from its child twin.
        const QList<QPair<TEdit*, TEdit*>> twins{{m_form->Edit1, m_form->edit4},
                                                 {m_form->Edit3, m_form->Edit5},
                                                 {m_form->Edit2, m_form->Edit6}};
        // Name and description are joined, so two twins may share one of them as long as they
        // differ in the other.
        for (const auto& [parent, child] : twins)
            QVERIFY(parent->accessibleName() + parent->accessibleDescription() !=
                    child->accessibleName() + child->accessibleDescription());
        QCOMPARE(m_form->Exit1->text(), QStringLiteral("終了(&X)"));
        // Keyboard focus starts in the prefix field.
        QCOMPARE(QApplication::focusWidget(), m_form->Edit1);
    }

    // One row per template menu item: its key in the map below, then the prefix and count it must
    // put into Edit1 and Edit2.
    void TemplatesSetOnlyPrefixAndCount_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("count");
        QTest::newRow("BackUp101") << "BackUp101"
                                   << "BackUP"
                                   << "10";
        QTest::newRow("BackUp501") << "BackUp501"
                                   << "BackUP"
                                   << "50";
        QTest::newRow("N101") << "N101"
                              << "画像"
                              << "10";
        QTest::newRow("N501") << "N501"
                              << "画像"
                              << "50";
        QTest::newRow("N102") << "N102"
                              << "音楽"
                              << "10";
        QTest::newRow("N502") << "N502"
                              << "音楽"
                              << "50";
    }
    void TemplatesSetOnlyPrefixAndCount() {
        QFETCH(QString, item);
        QFETCH(QString, prefix);
        QFETCH(QString, count);
        // at() throws on a row name missing from the map, which fails the case rather than
        // triggering nothing.
        const std::map<QString, TMenuItem*> items{
            {"BackUp101", m_form->BackUp101}, {"BackUp501", m_form->BackUp501},
            {"N101", m_form->N101},           {"N501", m_form->N501},
            {"N102", m_form->N102},           {"N502", m_form->N502}};
        // These two fields get text first, so the case can show that a template leaves every other
        // field as it was.
        m_form->Edit3->SetText("tail");
        m_form->edit4->SetText("child");
        items.at(item)->trigger();
        QCOMPARE(m_form->Edit1->Text(), prefix);
        QCOMPARE(m_form->Edit2->Text(), count);
        QCOMPARE(m_form->Edit3->Text(), QStringLiteral("tail"));
        QCOMPARE(m_form->edit4->Text(), QStringLiteral("child"));
        // Triggering a template must create nothing.
        QVERIFY(FoldersIn(m_target->path()).isEmpty());
    }

    // Every click on kocheck toggles Panel2; the third click shows the panel again, and Edit5 must
    // still hold what was typed before it was hidden.
    void ChildPanelFollowsTheOptionAndKeepsItsTexts() {
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        QVERIFY(m_form->Panel2->isVisible());
        m_form->Edit5->SetText("kept");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        QVERIFY(!m_form->Panel2->isVisible());
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        QCOMPARE(m_form->Edit5->Text(), QStringLiteral("kept"));
    }

    // Columns: whether children are on, the two counts as typed, the expected warning, and both
    // fields afterwards. "00012" is refused although "0012" is accepted elsewhere, so five
    // characters are too many even for a value of 12. In "both wrong" the parent count is judged
    // first: only its warning appears, and only Edit2 goes back to 1 while the child field keeps
    // "0".
    void RefusedCountsWarnAndResetTheirField_data() {
        QTest::addColumn<bool>("children");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("childCount");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("countAfter");
        QTest::addColumn<QString>("childCountAfter");
        QTest::newRow("empty") << false << ""
                               << "1" << kParentWarning << "1"
                               << "1";
        QTest::newRow("zero") << false << "0000"
                              << "1" << kParentWarning << "1"
                              << "1";
        QTest::newRow("five long") << false << "00012"
                                   << "1" << kParentWarning << "1"
                                   << "1";
        QTest::newRow("negative") << false << "-5"
                                  << "1" << kParentWarning << "1"
                                  << "1";
        QTest::newRow("child empty") << true << "5"
                                     << "" << kChildWarning << "5"
                                     << "1";
        QTest::newRow("both wrong") << true << "0"
                                    << "0" << kParentWarning << "1"
                                    << "0";
    }
    void RefusedCountsWarnAndResetTheirField() {
        QFETCH(bool, children);
        QFETCH(QString, count);
        QFETCH(QString, childCount);
        QFETCH(QString, warning);
        QFETCH(QString, countAfter);
        QFETCH(QString, childCountAfter);
        // Set directly rather than clicked, so a row with children off never shows the panel.
        m_form->kocheck->SetChecked(children);
        m_form->Edit2->SetText(count);
        m_form->Edit6->SetText(childCount);
        TModalSeen seen;
        QString captionDuring;
        // The answer is set up before the click; its callback runs while the box is open, so
        // captionDuring holds the window caption at that moment, and a warning must leave it
        // unchanged.
        AnswerNextModal(seen, [&](TMessageBox&) { captionDuring = m_form->Caption(); });
        m_form->Button1->click();
        // Exactly one box per refused click, even when both counts are wrong.
        QCOMPARE(seen.Count, 1);
        QCOMPARE(seen.Caption, QStringLiteral("警告"));
        QCOMPARE(seen.Text, warning);
        QCOMPARE(captionDuring, QStringLiteral("Kazeruno"));
        QCOMPARE(m_form->Edit2->Text(), countAfter);
        QCOMPARE(m_form->Edit6->Text(), childCountAfter);
        // After a warning the window is usable again and nothing has been made.
        QVERIFY(m_form->isEnabled());
        QVERIFY(FoldersIn(m_target->path()).isEmpty());
    }

    // A count that is no integer gets the application title as caption, not 警告, and unlike the
    // range warnings it leaves the field as typed.
    void ACountThatIsNoIntegerIsShownAndResetsNothing() {
        m_form->Edit2->SetText("$1G");
        TModalSeen seen;
        AnswerNextModal(seen);
        m_form->Button1->click();
        QCOMPARE(seen.Caption, QStringLiteral("Kazeruno"));
        QCOMPARE(seen.Text, QStringLiteral("'$1G' は整数ではありません."));
        QCOMPARE(m_form->Edit2->Text(), QStringLiteral("$1G"));
        QVERIFY(m_form->isEnabled());
        // The conversion's own failure reaches the display, not a copy of its text.
        QVERIFY_THROWS_EXCEPTION(EConvertError, m_form->Button1Click());
        QCOMPARE(m_form->Button1->Caption(), QStringLiteral("作成する"));
        QVERIFY(FoldersIn(m_target->path()).isEmpty());
    }

    // 12 parents with 2 children each make 12 × (1 + 2) = 36 folders. Parent names take two digits
    // from the value 12, not four from "0012", and child names take one digit from 2.
    void ABatchCreatesTheFoldersThenNoticesAndEnables() {
        m_form->Edit1->SetText("f");
        m_form->Edit3->SetText("_x");
        m_form->Edit2->SetText("0012");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        m_form->edit4->SetText("c");
        m_form->Edit6->SetText("2");
        // Focus is put on the button first; after the notice it must be back there.
        m_form->Button1->setFocus();
        TModalSeen seen;
        bool enabledDuringNotice = true;
        QString captionDuring, buttonDuring;
        // Read while the notice is open: the window must be disabled then, with its caption and
        // the button's caption as designed.
        AnswerNextModal(seen, [&](TMessageBox&) {
            enabledDuringNotice = m_form->isEnabled();
            captionDuring = m_form->Caption();
            buttonDuring = m_form->Button1->Caption();
        });
        m_form->Button1->click();
        QCOMPARE(seen.Caption, QStringLiteral("Kazeruno"));
        QCOMPARE(seen.Text, QStringLiteral("完了"));
        // The success notice has no icon; a failure report has one.
        QVERIFY(!seen.HasIcon);
        QVERIFY(!enabledDuringNotice);
        QCOMPARE(captionDuring, QStringLiteral("Kazeruno"));
        QCOMPARE(buttonDuring, QStringLiteral("作成する"));
        QVERIFY(m_form->isEnabled());
        QCOMPARE(m_form->focusWidget(), m_form->Button1);  // Space presses it again
        QCOMPARE(m_closes, 0);
        const QStringList parents = FoldersIn(m_target->path());
        QCOMPARE(parents.size(), 12);
        QCOMPARE(parents.front(), QStringLiteral("f01_x"));
        QCOMPARE(parents.back(), QStringLiteral("f12_x"));
        QCOMPARE(FoldersIn(m_target->filePath("f07_x")), QStringList({"c1", "c2"}));

        // A second click over the same target still ends in 完了 and leaves 12 parents, so folders
        // that already exist count as done and are not duplicated.
        AnswerNextModal(seen);
        m_form->Button1->click();
        QCOMPARE(seen.Text, QStringLiteral("完了"));
        QCOMPARE(FoldersIn(m_target->path()).size(), 12);
    }

    // With CheckBox1 on, a successful batch asks to close the window exactly once; a default count
    // of 1 with prefix "q" makes just "q1".
    void QuitAfterCreatingClosesTheWindow() {
        m_form->CheckBox1->SetChecked(true);
        m_form->Edit1->SetText("q");
        TModalSeen seen;
        AnswerNextModal(seen);
        m_form->Button1->click();
        QCOMPARE(m_closes, 1);
        QCOMPARE(FoldersIn(m_target->path()), QStringList({"q1"}));
    }

    // CheckBox1 is on here too, so the case also shows that a failed batch never asks to close the
    // window.
    void FailuresAreReportedAndKeepTheWindowOpen() {
        m_form->CheckBox1->SetChecked(true);
        m_form->Edit1->SetText("missing/x");
        m_form->Edit2->SetText("3");
        TModalSeen seen;
        AnswerNextModal(seen);
        m_form->Button1->click();
        QCOMPARE(seen.Caption, QStringLiteral("Kazeruno"));
        QVERIFY(seen.HasIcon);
        const QStringList lines = seen.Text.split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("3 個のフォルダを作成できませんでした。"));
        // The first folder not made is the first of the series, with one digit since the count is
        // 3.
        QCOMPARE(lines[1], QStringLiteral("作成できなかった最初のフォルダ: ") + m_target->path() +
                               "/missing/x1");
        // A name holding "/" is refused by the batch itself; the reason in the user's language.
        QCOMPARE(lines[2], QStringLiteral("理由: ") + QString::fromUtf8(std::strerror(EINVAL)) +
                               QStringLiteral("。"));
        QCOMPARE(m_closes, 0);
        QVERIFY(m_form->isVisible());
        QVERIFY(m_form->isEnabled());
        QCOMPARE(m_form->Caption(), QStringLiteral("Kazeruno"));
    }

    // Beyond a million folders the click asks first, いいえ the default: Enter
    // and Escape answer it, nothing is made and the fields stay as they are.
    void LargeBatchAsksFirst_data() {
        // Keys are stored as int and handed to AnswerNextModalByKey in that form.
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void LargeBatchAsksFirst() {
        QFETCH(int, key);
        // f_files of 0 means the file system keeps no inode figures, which counts as room for any
        // batch; otherwise fewer than 2,002,000 free inodes would turn the question into one about
        // room. Here 2000 parents × (1 + 1000 children) = 2,002,000.
        struct statvfs fs;
        QVERIFY(statvfs(QFile::encodeName(m_target->path()).constData(), &fs) == 0);
        if (fs.f_files != 0 && fs.f_favail < 2'002'000)
            QSKIP("too few free inodes here: the question would name the room instead");
        m_form->Edit2->SetText("2000");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        m_form->Edit6->SetText("1000");
        TModalSeen seen;
        QString yes, no;
        bool noIsDefault = false;
        // The callback reads the box's buttons before the key is sent; NoButton may be null, so
        // its text and its default flag are both guarded.
        AnswerNextModalByKey(seen, key, [&](TMessageBox& box) {
            yes = box.OkButton()->text();
            no = box.NoButton() ? box.NoButton()->text() : QString();
            noIsDefault = box.NoButton() && box.NoButton()->isDefault();
        });
        m_form->Button1->click();
        QCOMPARE(seen.Count, 1);
        QCOMPARE(seen.Caption, QStringLiteral("確認"));
        QVERIFY(seen.HasIcon);
        // What will be made, the one reason, then the question, numbers grouped.
        QCOMPARE(seen.Text,
                 QStringLiteral("2,002,000 個のフォルダを作成します。\n"
                                "フォルダの数が 1,000,000 個を超えるため、終わるまでに長い時間が"
                                "かかります。その間、このウィンドウは操作できません。"
                                "\n\n続けますか？"));
        QCOMPARE(yes, QStringLiteral("はい"));
        QCOMPARE(no, QStringLiteral("いいえ"));
        QVERIFY(noIsDefault);
        // After Enter or Escape picks いいえ, nothing has been made and both counts stay as typed.
        QVERIFY(FoldersIn(m_target->path()).isEmpty());
        QCOMPARE(m_form->Edit2->Text(), QStringLiteral("2000"));
        QCOMPARE(m_form->Edit6->Text(), QStringLiteral("1000"));
        QVERIFY(m_form->isEnabled());
        QCOMPARE(m_form->Caption(), QStringLiteral("Kazeruno"));
        QCOMPARE(m_form->Button1->Caption(), QStringLiteral("作成する"));
    }

    // A batch beyond the file system's room asks, naming the room; はい runs it
    // until the file system is full, and the report counts every folder not made.
    void BatchBeyondTheRoomAsksThenStopsWhenFull() {
        // Mounting needs root, so other users skip the case.
        if (geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        const QString small = m_target->filePath("small");
        QVERIFY(QDir().mkdir(small));
        const QByteArray where = QFile::encodeName(small);
        // The mount options allow only 100 inodes, far below the batch's 50 × (1 + 10) = 550
        // folders.
        const TSmallTmpfs disk(where.toStdString(), "size=1m,nr_inodes=100,mode=0755");
        if (!disk.Mounted())
            QSKIP("cannot mount a tmpfs here");
        struct statvfs fs;
        QVERIFY(statvfs(where.constData(), &fs) == 0);
        // Free inodes are read after mounting and before the batch; the question and the report
        // both use this figure, so if it were 99 the report would say 550 − 99 = 451 not made.
        const int free = int(fs.f_favail);
        // Opened after mounting, so the target is the tmpfs itself and not the folder beneath it.
        m_form->DirectoryListBox1->Open(where);
        m_form->Edit2->SetText("50");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        m_form->Edit6->SetText("10");

        TModalSeen question, report;
        // The second answer is set up only from inside the first box's callback, so it is ready
        // for the report that follows the question and not for the question itself.
        AnswerNextModal(question, [&](TMessageBox&) { AnswerNextModal(report); });
        m_form->Button1->click();
        QCOMPARE(question.Caption, QStringLiteral("確認"));
        // The room that runs out is the file system's, and the question comes once, last.
        QCOMPARE(question.Text,
                 QStringLiteral("550 個のフォルダを作成します。\n"
                                "作成先のファイルシステムには、ファイルやフォルダをあと %1 個しか"
                                "作成できません。使い切ると、そのファイルシステムには新しい"
                                "ファイルを保存できなくなります。\n\n続けますか？")
                     .arg(free));
        QCOMPARE(report.Count, 1);
        const QStringList lines = report.Text.split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0],
                 QStringLiteral("ファイルシステムの空きがなくなったため、作成を中止しました。"));
        QCOMPARE(lines[1],
                 QStringLiteral("%1 個のフォルダを作成できませんでした。").arg(550 - free));
        // Where the batch stopped depends on the free count, so only the start of the path is
        // checked.
        QVERIFY2(
            lines[2].startsWith(QStringLiteral("作成できなかった最初のフォルダ: ") + small + "/"),
            qPrintable(lines[2]));
        QVERIFY(lines[3].startsWith(QStringLiteral("理由: ")));
        QVERIFY(m_form->isEnabled());
    }

    // A file system that keeps no inode figures (0 of 0: an unlimited tmpfs,
    // btrfs) has room for any batch: no question names a room of 0.
    void NoInodeFiguresMeanNoQuestion() {
        // Mounting needs root, so other users skip the case.
        if (geteuid() != 0)
            QSKIP("mounting a tmpfs needs root");
        const QString unlimited = m_target->filePath("unlimited");
        QVERIFY(QDir().mkdir(unlimited));
        const QByteArray where = QFile::encodeName(unlimited);
        // nr_inodes=0 gives a tmpfs with no inode limit, whose statvfs reports 0 total inodes, as
        // checked just below.
        const TSmallTmpfs disk(where.toStdString(), "size=4m,nr_inodes=0,mode=0755");
        if (!disk.Mounted())
            QSKIP("cannot mount a tmpfs here");
        struct statvfs fs;
        QVERIFY(statvfs(where.constData(), &fs) == 0);
        QCOMPARE(fs.f_files, fsfilcnt_t(0));
        m_form->DirectoryListBox1->Open(where);
        m_form->Edit2->SetText("50");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        m_form->Edit6->SetText("10");
        // Escape answers a question いいえ, or closes the notice.
        TModalSeen seen;
        // Escape would answer a question いいえ and make nothing, so 50 parents and 完了 prove that no
        // question was asked.
        AnswerNextModalByKey(seen, Qt::Key_Escape);
        m_form->Button1->click();
        QCOMPARE(seen.Count, 1);
        QCOMPARE(seen.Text, QStringLiteral("完了"));
        // Only the top level is listed: 50 parents, each holding its own 10 children.
        QCOMPARE(FoldersIn(unlimited).size(), 50);
    }

    // The target removed while the batch runs: the batch stops, and the report
    // counts every folder after the last one made as not made. The case runs
    // again in a child under strace, which holds the batch still once it has
    // made its 25th folder while this process removes the target, then lets
    // it go on.
    void TargetLostMidBatchCountsEveryFolderLeft() {
        // The same case runs twice: this branch in the outer run, which prepares the folder,
        // starts the child and acts on it; the code after the branch runs only in the child.
        if (!UnderStrace()) {
            const QString lost = m_target->filePath("lost");
            QVERIFY(QDir().mkdir(lost));
            QProcessEnvironment where;
            where.insert("KAZERUNO_LOST_TARGET", lost);
            const QString log = m_target->filePath("strace.log");
            bool held = false;
            const QByteArray failed = RunAgainUnderStrace(
                "TargetLostMidBatchCountsEveryFolderLeft",
                {"-o", log, "-e", "trace=mkdirat", "-e", "inject=mkdirat:signal=SIGSTOP:when=25"},
                where, [&](QProcess& traced) {
                    // strace logs the stop once the child is held for good (a
                    // SIGCONT sent earlier would be lost).
                    static const QRegularExpression stop("^(\\d+) +--- stopped by SIGSTOP ---$",
                                                         QRegularExpression::MultilineOption);
                    // With -f, the process id in the log line is the traced child, not strace;
                    // SIGCONT goes to that id.
                    QRegularExpressionMatch match;
                    // Polls the log until the stop line appears or the child ends;
                    // waitForFinished(10) serves as a 10 ms pause that also notices an early exit.
                    while (traced.state() == QProcess::Running && !match.hasMatch()) {
                        QFile file(log);
                        if (file.open(QIODevice::ReadOnly))
                            match = stop.match(QString::fromUtf8(file.readAll()));
                        if (!match.hasMatch())
                            traced.waitForFinished(10);
                    }
                    // If the child ended without being held, held stays false and the check below
                    // reports it.
                    if (!match.hasMatch())
                        return;
                    held = true;
                    // The target is removed while the child is stopped, and only then is the child
                    // resumed.
                    QDir(lost).removeRecursively();
                    kill(match.captured(1).toInt(), SIGCONT);
                });
            QVERIFY2(held, "the batch was never held");
            QVERIFY2(failed.isEmpty(), failed.constData());
            // The target is still gone afterwards, so the resumed batch did not create it again.
            QVERIFY(!QFile::exists(lost));
            return;
        }
        // From here on this is the child run under strace.
        const QString lost = qEnvironmentVariable("KAZERUNO_LOST_TARGET");
        m_form->DirectoryListBox1->Open(QFile::encodeName(lost));
        // 20 parents with 9 children each: 200 folders, 25 made when held.
        m_form->Edit2->SetText("20");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        m_form->Edit6->SetText("9");
        TModalSeen report;
        AnswerNextModal(report);
        m_form->Button1->click();
        QCOMPARE(report.Count, 1);
        const QStringList lines = report.Text.split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("作成先のフォルダにフォルダを作成できなくなったため、"
                                          "作成を中止しました。"));
        // 200 folders in all, 25 made before the target vanished: 200 − 25 = 175 not made.
        QCOMPARE(lines[1], QStringLiteral("175 個のフォルダを作成できませんでした。"));
        QVERIFY2(
            lines[2].startsWith(QStringLiteral("作成できなかった最初のフォルダ: ") + lost + "/"),
            qPrintable(lines[2]));
        QCOMPARE(lines[3], QStringLiteral("理由: ") + QString::fromUtf8(std::strerror(ENOENT)) +
                               QStringLiteral("。"));
        QVERIFY(m_form->isEnabled());
    }

    // A disk quota met by the batch stops it as a full file system does, and
    // the report says which it was. The quota is the real call's answer: the
    // case runs again in a child under strace, which makes the batch's third
    // mkdirat fail with EDQUOT.
    void BatchStopsAtADiskQuotaAndSaysSo() {
        // when=3+ makes the third and every later mkdirat fail with EDQUOT; -o /dev/null discards
        // the trace, so only the child's own output can come back.
        if (!UnderStrace()) {
            const QByteArray failed = RunAgainUnderStrace(
                "BatchStopsAtADiskQuotaAndSaysSo",
                {"-o", "/dev/null", "-e", "inject=mkdirat:error=EDQUOT:when=3+"});
            QVERIFY2(failed.isEmpty(), failed.constData());
            return;
        }
        // 5 parents × (1 + 2) = 15 folders. The batch makes parent "1", then "1/1", and the third
        // call, for "1/2", fails: 2 made and 13 not, which the lists below confirm.
        m_form->Edit2->SetText("5");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        m_form->Edit6->SetText("2");
        TModalSeen report;
        AnswerNextModal(report);
        m_form->Button1->click();
        QCOMPARE(report.Count, 1);
        QCOMPARE(report.Text.split('\n'),
                 QStringList({QStringLiteral("ディスククォータを超えたため、作成を中止しました。"),
                              QStringLiteral("13 個のフォルダを作成できませんでした。"),
                              QStringLiteral("作成できなかった最初のフォルダ: ") +
                                  m_target->filePath("1/2"),
                              QStringLiteral("理由: ") + QString::fromUtf8(std::strerror(EDQUOT)) +
                                  QStringLiteral("。")}));
        QCOMPARE(FoldersIn(m_target->path()), QStringList({"1"}));
        QCOMPARE(FoldersIn(m_target->filePath("1")), QStringList({"1"}));
    }

    // A name longer than the file system takes is found before the batch: the
    // report names the first folder and the reason, and nothing is attempted,
    // not even the parents, whose names would do.
    // One child per parent is a series of its own: its one name is checked too.
    void NameTooLongIsReportedBeforeTheBatch_data() {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("notMade");
        QTest::newRow("two children") << "2"
                                      << "30";
        QTest::newRow("one child") << "1"
                                   << "20";
    }
    // A child prefix of 255 characters plus its number gives a name of 256 characters. "two
    // children" counts 10 × (1 + 2) = 30 not made and "one child" 10 × (1 + 1) = 20, parents
    // included; parent names take two digits from the value 10, hence "01".
    void NameTooLongIsReportedBeforeTheBatch() {
        QFETCH(QString, children);
        QFETCH(QString, notMade);
        const QString longChild(255, u'c');
        m_form->Edit2->SetText("10");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        m_form->edit4->SetText(longChild);
        m_form->Edit6->SetText(children);
        TModalSeen report;
        AnswerNextModal(report);
        m_form->Button1->click();
        QCOMPARE(report.Count, 1);
        QCOMPARE(
            report.Text.split('\n'),
            QStringList({notMade + QStringLiteral(" 個のフォルダを作成できませんでした。"),
                         QStringLiteral("作成できなかった最初のフォルダ: ") +
                             m_target->filePath("01/" + longChild + "1"),
                         QStringLiteral("理由: ") + QString::fromUtf8(std::strerror(ENAMETOOLONG)) +
                             QStringLiteral("。")}));
        // No parent was made either, though its own name would fit.
        QVERIFY(FoldersIn(m_target->path()).isEmpty());
        QVERIFY(m_form->isEnabled());
    }

    // A read-only target: one that holds every folder of the batch is done; one
    // that lacks a parent is refused before the batch, as never writable; a
    // missing child meets the file system's own refusal, which ends the batch.
    void ReadOnlyTargetIsDoneRefusedOrStopped_data() {
        // "@" in a report stands for the mount point and is replaced in the case. Over a source
        // holding 1/1, 2/1 and 3: a count of 3 has nothing to make; a count of 4 lacks parent "4"
        // and is refused before the batch; with one child, only "3/1" is missing, so 1 is not
        // made.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("children");  // "" for none
        QTest::addColumn<QStringList>("report");
        const QString erofs = QStringLiteral("理由: ") + QString::fromUtf8(std::strerror(EROFS)) +
                              QStringLiteral("。");
        QTest::newRow("holds every folder") << "3"
                                            << "" << QStringList{"完了"};
        QTest::newRow("a parent to make")
            << "4"
            << ""
            << QStringList{"作成先のフォルダにはフォルダを作成できません。",
                           "4 個のフォルダを作成できませんでした。", "作成先: @", erofs};
        QTest::newRow("a child to make")
            << "3"
            << "1"
            << QStringList{"作成先のファイルシステムが読み取り専用のため、作成を中止しました。",
                           "1 個のフォルダを作成できませんでした。",
                           "作成できなかった最初のフォルダ: @/3/1", erofs};
    }
    void ReadOnlyTargetIsDoneRefusedOrStopped() {
        QFETCH(QString, count);
        QFETCH(QString, children);
        QFETCH(QStringList, report);
        if (geteuid() != 0)
            QSKIP("a bind mount needs root");
        const QByteArray source = QFile::encodeName(m_target->filePath("source"));
        const QByteArray held = QFile::encodeName(m_target->filePath("held"));
        // Every mkdir must succeed; an existing folder would make the case meaningless.
        for (const QByteArray& folder : {source, held, source + "/1", source + "/1/1",
                                         source + "/2", source + "/2/1", source + "/3"})
            QVERIFY(mkdir(folder.constData(), 0755) == 0);
        // A bind mount is made writable first and turned read-only by a separate remount.
        QVERIFY(mount(source.constData(), held.constData(), nullptr, MS_BIND, nullptr) == 0);
        // The guard unmounts on every way out of the case, including a failed check, and before
        // cleanup removes the temporary folder; MNT_DETACH lets it go even while busy.
        const auto unmount = qScopeGuard([&] { umount2(held.constData(), MNT_DETACH); });
        QVERIFY(mount(nullptr, held.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                      nullptr) == 0);
        m_form->DirectoryListBox1->Open(held);
        m_form->Edit2->SetText(count);
        if (!children.isEmpty()) {
            QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
            m_form->Edit6->SetText(children);
        }
        TModalSeen seen;
        AnswerNextModal(seen);
        m_form->Button1->click();
        QCOMPARE(seen.Count, 1);
        // replaceInStrings changes report in place, which the icon check below then reuses.
        QCOMPARE(seen.Text.split('\n'), report.replaceInStrings("@", QFile::decodeName(held)));
        // Only the multi-line failure reports carry an icon; 完了 has none.
        QCOMPARE(seen.HasIcon, report.size() > 1);
        // The source is unchanged: nothing was written through the read-only view.
        QCOMPARE(FoldersIn(QFile::decodeName(source)), QStringList({"1", "2", "3"}));
        QVERIFY(m_form->isEnabled());
    }

    // A folder whose name is not UTF-8 (from an old Shift-JIS archive, say) is
    // the target as its bytes stand, not a look-alike with replacement characters.
    void TheBatchLandsInAFolderWhoseNameIsNotUtf8() {
        // A lone 0xff byte is never valid UTF-8, so Qt's decoding of this name differs from its
        // bytes.
        const QByteArray bad = QFile::encodeName(m_target->path()) + "/bad\xff";
        QVERIFY(mkdir(bad.constData(), 0755) == 0);
        // QTemporaryDir cannot name what it would remove.
        const auto remove = qScopeGuard([&] {
            // Children are removed before the folder itself, since rmdir only removes empty
            // folders.
            for (const char* made : {"/1", "/2", ""})
                rmdir((bad + made).constData());
        });
        m_form->DirectoryListBox1->Open(bad);
        m_form->Edit2->SetText("2");
        TModalSeen seen;
        AnswerNextModal(seen);
        m_form->Button1->click();
        QCOMPARE(seen.Text, QStringLiteral("完了"));
        struct stat info {};
        // stat on the raw bytes proves the folders landed inside the real folder.
        for (const char* made : {"/1", "/2"})
            QVERIFY(stat((bad + made).constData(), &info) == 0 && S_ISDIR(info.st_mode));
        // The decoded name, with U+FFFD, names no folder: nothing went to a look-alike.
        QVERIFY(!QFileInfo::exists(m_target->path() + "/bad\uFFFD"));
        // The preview shows the decoded form: the path plus "/bad" and one replacement character,
        // 5 characters in all.
        QCOMPARE(Preview(m_form->Button1).left(m_target->path().size() + 5),
                 m_target->path() + "/bad\uFFFD");
    }

    // The root stays "/" as the target, neither empty nor doubled.
    void TheRootFolderIsTheTargetAsSlash() {
        m_form->DirectoryListBox1->Open("/");
        QCOMPARE(m_form->DirectoryListBox1->Directory(), QByteArray("/"));
    }

    // Each field starts from "1": of "2a- +x3" only the digits are added, giving "123". A paste of
    // "99" and a cut of everything both leave "12", so the clipboard cannot bring other text in,
    // nor empty the field.
    void CountFieldsTakeOnlyDigitsAndBackspace() {
        for (TEdit* field : {m_form->Edit2, m_form->Edit6}) {
            field->setFocus();
            field->SetText("1");
            QTest::keyClicks(field, "2a- +x3");
            QCOMPARE(field->Text(), QStringLiteral("123"));
            QTest::keyClick(field, Qt::Key_Backspace);
            QCOMPARE(field->Text(), QStringLiteral("12"));
            QGuiApplication::clipboard()->setText("99");
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field->Text(), QStringLiteral("12"));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(field->Text(), QStringLiteral("12"));
        }
    }

    void NameFieldsRefuseForbiddenCharactersButTakePastes() {
        for (TEdit* field : {m_form->Edit1, m_form->Edit3, m_form->edit4, m_form->Edit5}) {
            field->SetText("");
            TypeCharacters(field, "a?b\\c.d-e!f,g;h*i|j:k<l>m\"n/画");
            QCOMPARE(field->Text(), QStringLiteral("abc.d-efghijklmn画"));
            QGuiApplication::clipboard()->setText("?");
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field->Text(), QStringLiteral("abc.d-efghijklmn画?"));
            QInputMethodEvent commit;
            commit.setCommitString("像/音");
            QApplication::sendEvent(field, &commit);
            QCOMPARE(field->Text(), QStringLiteral("abc.d-efghijklmn画?像音"));
        }
    }

    // Worked counts: "children" is 12 × (1 + 2) = 36 and "largest" 9999 × (1 + 9999) = 99,990,000.
    // Names with no prefix or suffix are shown in 「」, and a single name alone, as in 「1」. Width
    // follows the value, as "0012" giving f01_x shows.
    void CreateButtonPreviewsTheBatch_data() {
        QTest::addColumn<QStringList>("fields");  // Edit1, Edit3, Edit2, edit4, Edit5, Edit6
        QTest::addColumn<bool>("children");
        QTest::addColumn<QString>("preview");  // after the target folder and a blank
        QTest::newRow("as started")
            << QStringList{"", "", "1", "", "", "1"} << false << "に「1」を作成します（1 個）";
        QTest::newRow("fifty pictures") << QStringList{"画像", "", "50", "", "", "1"} << false
                                        << "に 画像01 … 画像50 を作成します（50 個）";
        QTest::newRow("width from the value") << QStringList{"f", "_x", "0012", "", "", ""} << false
                                              << "に f01_x … f12_x を作成します（12 個）";
        QTest::newRow("blanks kept") << QStringList{"a  ", " z", "3", "", "", "1"} << false
                                     << "に a  1 z … a  3 z を作成します（3 個）";
        QTest::newRow("children") << QStringList{"f", "", "12", "c", "-x", "2"} << true
                                  << "に f01 … f12 を作成し、それぞれの中に c1-x … c2-x "
                                     "を作成します（合計 36 個）";
        QTest::newRow("one child")
            << QStringList{"", "", "2", "c", "", "1"} << true
            << "に「1」～「2」を作成し、それぞれの中に c1 を作成します（合計 4 個）";
        QTest::newRow("largest") << QStringList{"", "", "9999", "", "", "9999"} << true
                                 << "に「0001」～「9999」を作成し、それぞれの中に「0001」～"
                                    "「9999」を作成します（合計 99,990,000 個）";
        QTest::newRow("markup stays text") << QStringList{"<b>", "&amp;", "1", "", "", ""} << false
                                           << "に <b>1&amp; を作成します（1 個）";
        QTest::newRow("child count ignored without children")
            << QStringList{"p", "", "2", "", "", ""} << false << "に p1 … p2 を作成します（2 個）";
    }
    void CreateButtonPreviewsTheBatch() {
        QFETCH(QStringList, fields);
        QFETCH(bool, children);
        QFETCH(QString, preview);
        const TEdit* order[] = {m_form->Edit1, m_form->Edit3, m_form->Edit2,
                                m_form->edit4, m_form->Edit5, m_form->Edit6};
        // Fields are filled by position, in the order the column comment gives.
        for (int i = 0; i < 6; ++i)
            const_cast<TEdit*>(order[i])->SetText(fields[i]);
        if (children)
            QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        // The preview starts with the target path and a blank before the text of the row.
        QCOMPARE(Preview(m_form->Button1), m_target->path() + u' ' + preview);
    }

    // The same refusals as a click would give, shown beforehand as the preview. Here "10000" is
    // refused by its value, and the no-integer text lacks the box's final full stop.
    void CreateButtonSaysWhatTheClickWouldRefuse_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("children");
        QTest::addColumn<QString>("childCount");
        QTest::addColumn<QString>("preview");
        QTest::newRow("empty") << "" << false << "1" << kParentWarning;
        QTest::newRow("zero") << "0" << false << "1" << kParentWarning;
        QTest::newRow("five long") << "10000" << false << "1" << kParentWarning;
        QTest::newRow("child empty") << "5" << true << "" << kChildWarning;
        QTest::newRow("both wrong") << "0" << true << "0" << kParentWarning;
        QTest::newRow("no integer") << "$1G" << false << "1"
                                    << "'$1G' は整数ではありません";
    }
    void CreateButtonSaysWhatTheClickWouldRefuse() {
        QFETCH(QString, count);
        QFETCH(bool, children);
        QFETCH(QString, childCount);
        QFETCH(QString, preview);
        m_form->Edit2->SetText(count);
        m_form->Edit6->SetText(childCount);
        if (children)
            QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        QCOMPARE(Preview(m_form->Button1), preview);
    }

    // The preview follows each change: a template; typing "0" after 50, which makes 500 and widens
    // names to three digits; children on with the default child count of 1, giving 500 × (1 + 1) =
    // 1,000; then a new target folder.
    void CreateButtonPreviewFollowsTheWindow() {
        const QString target = m_target->path();
        m_form->N501->trigger();
        QCOMPARE(Preview(m_form->Button1), target + " に 画像01 … 画像50 を作成します（50 個）");
        m_form->Edit2->setFocus();
        // end(false) moves the cursor to the end without selecting, so the typed "0" is appended.
        m_form->Edit2->end(false);
        QTest::keyClicks(m_form->Edit2, "0");
        QCOMPARE(Preview(m_form->Button1), target + " に 画像001 … 画像500 を作成します（500 個）");
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        QCOMPARE(
            Preview(m_form->Button1),
            target +
                " に 画像001 … 画像500 を作成し、それぞれの中に「1」を作成します（合計 1,000 個）");
        // A second click turns children off again, so the later previews count parents only.
        QTest::mouseClick(m_form->kocheck, Qt::LeftButton);
        QVERIFY(QDir(target).mkdir("写真"));
        m_form->DirectoryListBox1->Open(QFile::encodeName(target + "/写真"));
        QCOMPARE(Preview(m_form->Button1),
                 target + "/写真 に 画像001 … 画像500 を作成します（500 個）");
        // The warning's reset of the field shows too.
        m_form->Edit2->SetText("0");
        TModalSeen seen;
        AnswerNextModal(seen);
        // The refused click resets Edit2 to 1, and the preview shows the reset value.
        m_form->Button1->click();
        QCOMPARE(Preview(m_form->Button1), target + "/写真 に 画像1 を作成します（1 個）");
    }

  private:
    // Declared before the window, so that on destruction the window goes first and its target
    // after it.
    std::unique_ptr<QTemporaryDir> m_target;
    std::unique_ptr<TForm1> m_form;
    // How many times the window's OnClose was called in the current case.
    int m_closes = 0;
};

// Runs every case; in a strace child, the slot name given on the command line limits the run to
// that one case.
QTEST_MAIN(TForm1Test)
#include "form1_test.moc"
