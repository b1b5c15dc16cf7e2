// The window program's command line: what each form of it asks for, FOLDER
// as a path or a file:// URI, the displays it would open, and entering the
// start folder, whose failures name the path and the system's reason in the
// user's language.
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system_error.h"
#include "tests/support/child_process.h"
#include "tests/support/euc_jp_locale.h"
#include "tests/support/nobody.h"
#include "ui/command_line.h"
#include "ui/start_folder.h"
#include "vcl/application_arguments.h"

using namespace kazeruno;

namespace {

// Reads words (argv[0] first) as main() would hand them over.
TCommandLine Read(std::vector<std::string> words) {
    static std::vector<std::string> kept;
    kept = std::move(words);
    std::vector<char*> argv;
    for (std::string& word : kept)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return ReadCommandLine(static_cast<int>(kept.size()), argv.data());
}

std::vector<std::string> Strings(const std::vector<char*>& words) {
    return {words.begin(), words.end()};
}

// What the program answers to words without a window: its exit status, then
// what it wrote on standard error (in a child, whose standard error is a file).
std::string AnswerOnStandardError(std::vector<std::string> words) {
    return InChild([&] {
        std::FILE* file = std::tmpfile();
        if (file == nullptr || ::dup2(::fileno(file), STDERR_FILENO) < 0)
            return std::string("no file for standard error");
        const int status = AnswerWithoutWindow(Read(std::move(words)));
        std::string text = std::to_string(status) + "|";
        std::rewind(file);
        char buffer[512];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file))
            text.append(buffer, got);
        return text;
    });
}

std::string CurrentDirectory() {
    return std::filesystem::current_path().string();
}

}  // namespace

class TCommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { m_startDirectory = CurrentDirectory(); }
    void cleanup() { std::filesystem::current_path(m_startDirectory); }

    // Qt's options, with their values, go to Qt; FOLDER stays with the program,
    // whatever it looks like after "--".
    void RunsWithFolderAndQtOptions() {
        struct TCase {
            std::vector<std::string> Words;
            std::string Folder;
            std::vector<std::string> Qt;
        };
        const std::vector<TCase> cases = {
            {{"kazeruno"}, "", {"kazeruno"}},
            {{"kazeruno", "/home/u/写真"}, "/home/u/写真", {"kazeruno"}},
            {{"kazeruno", "-style", "fusion", "sub dir"},
             "sub dir",
             {"kazeruno", "-style", "fusion"}},
            {{"kazeruno", "--platform", "xcb", "-reverse", "file:///tmp/a%20b"},
             "file:///tmp/a%20b",
             {"kazeruno", "--platform", "xcb", "-reverse"}},
            {{"kazeruno", "x", "-style=Fusion", "-qwindowgeometry", "+1+2"},
             "x",
             {"kazeruno", "-style=Fusion", "-qwindowgeometry", "+1+2"}},
            {{"kazeruno", "-qmljsdebugger", "port:1234", "/tmp/a"},
             "/tmp/a",
             {"kazeruno", "-qmljsdebugger", "port:1234"}},
            {{"kazeruno", "--", "-reverse"}, "-reverse", {"kazeruno"}},
            {{"kazeruno", "-"}, "-", {"kazeruno"}},
            {{"kazeruno", "-display", ":3", "--", "--help"},
             "--help",
             {"kazeruno", "-display", ":3"}},
        };
        for (const TCase& item : cases) {
            const TCommandLine command = Read(item.Words);
            QCOMPARE(command.Outcome, TCommandOutcome::Run);
            QCOMPARE(command.Folder, item.Folder);
            QCOMPARE(Strings(command.QtArguments), item.Qt);
        }
    }

    void AnswersHelpVersionAndUsageErrors() {
        struct TCase {
            std::vector<std::string> Words;
            TCommandOutcome Outcome;
            std::string Error;
        };
        const std::vector<TCase> cases = {
            {{"kazeruno", "--help"}, TCommandOutcome::Help, ""},
            {{"kazeruno", "-style", "x", "folder", "--help"}, TCommandOutcome::Help, ""},
            {{"kazeruno", "--version", "a", "b"}, TCommandOutcome::Version, ""},
            {{"kazeruno", "a", "b"},
             TCommandOutcome::UsageError,
             "extra operand 'b': give one FOLDER at most"},
            {{"kazeruno", "--", "a", "-b"},
             TCommandOutcome::UsageError,
             "extra operand '-b': give one FOLDER at most"},
            {{"kazeruno", "--bogus"}, TCommandOutcome::UsageError, "unknown option '--bogus'"},
            {{"kazeruno", "--help=x"}, TCommandOutcome::UsageError, "unknown option '--help=x'"},
            {{"kazeruno", "-h"}, TCommandOutcome::UsageError, "unknown option '-h'"},
            {{"kazeruno", "-style"}, TCommandOutcome::UsageError, "option '-style' needs a value"},
            {{"kazeruno", ""},
             TCommandOutcome::UsageError,
             "invalid FOLDER '': give a folder, or none for the current one"},
        };
        for (const TCase& item : cases) {
            const TCommandLine command = Read(item.Words);
            QCOMPARE(command.Outcome, item.Outcome);
            QCOMPARE(command.Error, item.Error);
        }
    }

    // A name holding a newline or an escape byte is quoted as kazeruno-batch
    // quotes it: the usage error stays two lines and sends nothing to the
    // terminal; the message and its advice name the program as it was started.
    void UsageErrorsQuoteWhatTheyName() {
        struct TCase {
            std::vector<std::string> Words;
            std::string Error;
        };
        const std::vector<TCase> cases = {
            {{"kazeruno", "a", "b\nc"}, "extra operand 'b'$'\\n''c': give one FOLDER at most"},
            {{"kazeruno", "--x\x1b]0;t\x07"}, "unknown option '--x'$'\\033'']0;t'$'\\a'"},
            {{"kazeruno", "-style", "x", "--y\x1b"}, "unknown option '--y'$'\\033'"},
        };
        for (const TCase& item : cases) {
            QCOMPARE(AnswerOnStandardError(item.Words),
                     "2|command_line_test: " + item.Error +
                         "\nTry 'command_line_test --help' for more information.\n");
        }
    }

    // A file:// URI as launchers pass it; everything else is a path as it stands.
    void LocalPaths() {
        struct TCase {
            std::string Argument;
            bool Local;
            std::string Path;
        };
        const std::vector<TCase> cases = {
            {"relative/写真", true, "relative/写真"},
            {"/a b/c", true, "/a b/c"},
            {"file:///home/u/%E5%86%99%E7%9C%9F", true, "/home/u/写真"},
            {"FILE://localhost/a%20%27%22%23b", true, "/a '\"#b"},
            {"file://LocalHost/x", true, "/x"},
            {"file:/x%2e", true, "/x."},
            {"file:///", true, "/"},
            {"file://otherhost/x", false, ""},
            {"file://localhost", false, ""},
            {"file:relative", false, ""},
            {"file:///a%2Fb", false, ""},
            {"file:///a%00b", false, ""},
            {"file:///a%4", false, ""},
            {"file:///a%zz", false, ""},
            {"file:///a#fragment", false, ""},
            {"file:///a?query", false, ""},
        };
        for (const TCase& item : cases) {
            std::string path;
            QVERIFY2(LocalPathOfArgument(item.Argument, path) == item.Local, item.Argument.c_str());
            if (item.Local)
                QCOMPARE(path, item.Path);
        }
    }

    // The displays Qt would try, as it chooses its platform: the argument over
    // the variable, Wayland before X, nothing to try for a platform that needs
    // no display.
    void TriesTheDisplaysQtWould() {
        struct TCase {
            std::vector<std::string> Words;
            vcl::TDisplayEnvironment
                Environment;    // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, session
            std::string Tried;  // "-" when the platform needs no display
        };
        const std::vector<TCase> cases = {
            {{}, {}, ""},
            {{}, {"", ":1", "", ""}, "DISPLAY :1 x"},
            {{}, {"", ":1", "w-1", ""}, "WAYLAND_DISPLAY w-1 wl, DISPLAY :1 x"},
            {{}, {"", "", "", "wayland"}, " wayland-0 wl"},
            {{}, {"", "", "", "x11"}, ""},
            {{}, {"offscreen", ":1", "", ""}, "-"},
            {{"-platform", "offscreen"}, {"xcb", ":1", "", ""}, "-"},
            {{"--platform", "xcb"}, {"offscreen", ":1", "w-1", ""}, "DISPLAY :1 x"},
            {{}, {"xcb", ":1", "w-1", ""}, "DISPLAY :1 x"},
            {{}, {"xcb:nograb", "", "", ""}, ""},
            {{}, {"wayland;xcb", ":1", "", ""}, " wayland-0 wl, DISPLAY :1 x"},
            {{}, {"wayland-egl", "", "w-1", ""}, "WAYLAND_DISPLAY w-1 wl"},
            {{}, {"xcb;offscreen", "", "", ""}, "-"},
            {{"-style", "-display", "-display", ":3"}, {"", ":1", "", ""}, "-display :3 x"},
        };
        for (const TCase& item : cases) {
            std::vector<std::string> words = item.Words;
            words.insert(words.begin(), "kazeruno");
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            const auto tried =
                vcl::DisplaysToTry(static_cast<int>(argv.size()), argv.data(), item.Environment);
            std::string seen = tried ? "" : "-";
            for (const vcl::TDisplayName& display :
                 tried.value_or(std::vector<vcl::TDisplayName>{}))
                seen += (seen.empty() ? "" : ", ") + display.NamedBy + " " + display.Name +
                        (display.Wayland ? " wl" : " x");
            QCOMPARE(seen, item.Tried);
        }
    }

    // The line says what was tried, each name quoted.
    void SaysWhichDisplaysWereTried() {
        QCOMPARE(NoDisplayText({}),
                 "cannot open a window: no display is set (DISPLAY and WAYLAND_DISPLAY are both "
                 "unset); kazeruno-batch makes folders without one");
        QCOMPARE(NoDisplayText({{"w 1", "WAYLAND_DISPLAY", true},
                                {":1", "DISPLAY", false},
                                {"wayland-0", "", true},
                                {":3\n", "-display", false}}),
                 "cannot open a window: no display answers at WAYLAND_DISPLAY='w 1', "
                 "DISPLAY=':1', 'wayland-0', -display ':3'$'\\n'; kazeruno-batch makes folders "
                 "without one");
    }

    void EntersTheFolder() {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/写真 'a\" b";
        std::filesystem::create_directory(folder);
        EnterStartFolder(
            "file://" + QUrl::toPercentEncoding(QString::fromStdString(folder), "/").toStdString());
        QCOMPARE(CurrentDirectory(), folder);
        std::filesystem::create_directory(folder + "/inner");
        EnterStartFolder("inner");
        QCOMPARE(CurrentDirectory(), folder + "/inner");
    }

    // Each failure names the path and the reason, and leaves the current directory.
    void RefusesWhatCannotBeEntered() {
        QTemporaryDir dir;
        const std::string base = dir.path().toStdString();
        std::filesystem::current_path(base);
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        struct TCase {
            std::string Argument;
            std::string Path;
            int Error;
        };
        const std::vector<TCase> cases = {
            {base + "/写真", base + "/写真", ENOENT},
            {"file", "file", ENOTDIR},
            {"file:///%zz", "file:///%zz", EINVAL},
            {"file://elsewhere/tmp", "file://elsewhere/tmp", EINVAL},
        };
        for (const TCase& item : cases) {
            try {
                EnterStartFolder(item.Argument);
                QFAIL(("entered " + item.Argument).c_str());
            } catch (const EStartFolderError& error) {
                QCOMPARE(error.Path(), item.Path);
                QCOMPARE(error.Error(), item.Error);
                QCOMPARE(error.Message(), "フォルダ「" + item.Path + "」を開けません。\n理由: " +
                                              std::generic_category().message(item.Error) + "。");
                // The failed call itself, for the log line, where there was one.
                try {
                    std::rethrow_if_nested(error);
                    QCOMPARE(item.Error, EINVAL);
                } catch (const ESystemError& cause) {
                    QCOMPARE(cause.Code(), item.Error);
                    QCOMPARE(cause.Path(), item.Path);
                }
                // The warning says where the window opens instead.
                QCOMPARE(StartFolderWarning(error),
                         error.Message() + "\n現在のフォルダでウィンドウを開きます。");
            }
            QCOMPARE(CurrentDirectory(), base);
        }
    }

    // A folder its user may not enter (as nobody, in a child, since root may
    // enter any folder).
    void RefusesAFolderWithoutPermission() {
        QTemporaryDir dir;
        const std::string locked = dir.path().toStdString() + "/locked";
        std::filesystem::create_directory(locked);
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
        std::filesystem::permissions(dir.path().toStdString(), std::filesystem::perms::all);
        const std::string outcome = InChild([&] {
            if (getuid() == 0 && !BecomeNobody())
                return std::string("still root");
            try {
                EnterStartFolder(locked);
            } catch (const EStartFolderError& error) {
                return error.Path() + ": " + std::strerror(error.Error());
            }
            return std::string("entered");
        });
        QCOMPARE(outcome, locked + ": " + std::strerror(EACCES));
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }

    // Under a Japanese locale the reason is Japanese, from the system's own texts.
    void ReasonInTheUsersLanguage() {
        QTemporaryDir locales;
        const QString made = locales.filePath(QStringLiteral("ja_JP.UTF-8"));
        QCOMPARE(QProcess::execute(QStringLiteral("localedef"),
                                   {QStringLiteral("-i"), QStringLiteral("ja_JP"),
                                    QStringLiteral("-f"), QStringLiteral("UTF-8"), made}),
                 0);
        qputenv("LOCPATH", locales.path().toLocal8Bit());
        qputenv("LANGUAGE", "");
        QVERIFY(std::setlocale(LC_ALL, "ja_JP.UTF-8"));
        std::string message;
        try {
            EnterStartFolder("/nonexistent/写真");
        } catch (const EStartFolderError& error) {
            message = error.Message();
        }
        std::setlocale(LC_ALL, "C");
        QCOMPARE(message, std::string("フォルダ「/nonexistent/写真」を開けません。\n理由: "
                                      "そのようなファイルやディレクトリはありません。"));
    }

    // Under ja_JP.eucJP the system's reason comes in EUC-JP; the warning reads
    // it as such rather than as UTF-8.
    void ReasonFromALocaleInEucJp() {
        std::string message;
        {
            const TEucJpLocale locale;
            QVERIFY2(locale.Taken(), "localedef could not make ja_JP.eucJP");
            try {
                EnterStartFolder("/nonexistent/写真");
            } catch (const EStartFolderError& error) {
                message = error.Message();
            }
        }
        QCOMPARE(message, std::string("フォルダ「/nonexistent/写真」を開けません。\n理由: "
                                      "そのようなファイルやディレクトリはありません。"));
    }

  private:
    std::string m_startDirectory;
};

QTEST_APPLESS_MAIN(TCommandLineTest)
#include "command_line_test.moc"
