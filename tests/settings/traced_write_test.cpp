#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/settings/option_texts.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

// The settings file's system calls as the kernel sees them, watched and failed
// with strace on a process that does one close (settings_probe): the new
// content reaches the disk before it takes the file's place, a failed fsync
// is a failed save, and where the file system has no unnamed files the named
// new file neither follows nor overwrites anything already at its name.
namespace {

namespace fs = std::filesystem;
using TNames = std::vector<std::string>;

const std::string kSaved = "ok | ok\n";

// What one traced run printed, and its system calls as strace wrote them.
struct TTracedRun {
    int Status;  // strace's, which is the probe's
    std::string Output;
    std::vector<std::string> Calls;
};

// Starts command with standard output into the file at output; its process
// id, or -1.
pid_t StartCommand(const std::vector<std::string>& command, const std::string& output) {
    const pid_t child = ::fork();
    if (child == 0) {
        // A leak check at the end of a sanitizer build would trace the traced probe.
        const char* asan = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
            ::_exit(126);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Waits for the command started as child to end; its exit status, or -1.
int WaitCommand(pid_t child) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs command with standard output into the file at output; its exit status,
// or -1.
int RunCommand(const std::vector<std::string>& command, const std::string& output) {
    return WaitCommand(StartCommand(command, output));
}

class TTracedWrite : public testing::Test {
  protected:
    void SetUp() override {
        if (RunCommand({"strace", "-qq", "-o", m_logs / "check", "true"}, m_logs / "out") != 0)
            GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace refused)";
    }

  public:
    // The probe's action on the settings file under strace with options.
    TTracedRun Traced(const std::vector<std::string>& options, const std::string& action) {
        const int status = RunCommand(TracedCommand(options, action, "trace"), m_logs / "out");
        return Run(status, "trace", "out");
    }

    // The command that runs the probe's action under strace with options,
    // logging to the file log among the logs.
    std::vector<std::string> TracedCommand(const std::vector<std::string>& options,
                                           const std::string& action, const std::string& log) {
        std::vector<std::string> command = {"strace", "-f", "-qq", "-o", m_logs / log};
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), {KAZERUNO_SETTINGS_PROBE, action, m_ini});
        return command;
    }

    // A traced run that ended with status, read from its log and output files.
    TTracedRun Run(int status, const std::string& log, const std::string& output) {
        TTracedRun run{status, FileBytes(m_logs / output), {}};
        std::istringstream trace(FileBytes(m_logs / log));
        for (std::string line; std::getline(trace, line);) {
            // "PID call(…) = result": the PID goes.
            run.Calls.push_back(line.substr(line.find_first_not_of("0123456789 ")));
        }
        return run;
    }

    // The file name among the logs.
    std::string LogPath(const std::string& name) const { return m_logs / name; }

  protected:
    TScratchFolder m_folder;
    TScratchFolder m_logs;
    const std::string m_ini = m_folder / "Pelutana.ini";
};

// The number of the first call of run named syscall for which test holds,
// counting that system call's calls from 1 (as strace's when= does); 0 when none.
int CallNumber(const TTracedRun& run, const std::string& syscall,
               const std::function<bool(const std::string&)>& test) {
    int number = 0;
    for (const std::string& call : run.Calls) {
        if (!call.starts_with(syscall + "("))
            continue;
        ++number;
        if (test(call))
            return number;
    }
    return 0;
}

bool Has(const std::string& call, const std::string& part) {
    return call.find(part) != std::string::npos;
}

// The descriptor a call returned ("… = 3").
std::string Result(const std::string& call) {
    return call.substr(call.rfind("= ") + 2);
}

TEST_F(TTracedWrite, NewContentReachesTheDiskThenTakesThePlaceThenTheFolderIsSynced) {
    PutFileBytes(m_ini, kOn);
    const TTracedRun run =
        Traced({"-e", "trace=openat,fsync,fdatasync,rename,renameat,renameat2"}, "save-off");
    ASSERT_EQ(run.Output, kSaved);
    // What each descriptor was last opened as, and what was done in order.
    std::map<std::string, std::string> opened;
    std::string order;
    for (const std::string& call : run.Calls) {
        if (call.starts_with("openat(")) {
            opened[Result(call)] = Has(call, "O_TMPFILE") || Has(call, "O_EXCL") ? "new file"
                                   : Has(call, "O_DIRECTORY")                    ? "folder"
                                                                                 : "other";
        } else if (call.starts_with("fsync(") || call.starts_with("fdatasync(")) {
            const std::string fd =
                call.substr(call.find('(') + 1, call.find(')') - call.find('(') - 1);
            order += "sync " + opened[fd] + ", ";
        } else if (Has(call, "\"" + m_ini + "\"") && Has(call, ") = 0")) {
            order += "rename, ";
        }
    }
    EXPECT_EQ(order, "sync new file, rename, sync folder, ");
    EXPECT_EQ(FileBytes(m_ini), kOffWritten);
}

TEST_F(TTracedWrite, FailedFsyncIsAFailedWriteAndTheOldFileStays) {
    PutFileBytes(m_ini, kOn);
    const TTracedRun run =
        Traced({"-e", "trace=fsync", "-e", "inject=fsync:error=EIO"}, "save-off");
    EXPECT_EQ(run.Output, "EWriteError: ストリームへの書き込みエラー | write " + m_ini + ": EIO\n");
    EXPECT_EQ(FileBytes(m_ini), kOn);
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

// strace's option that refuses the unnamed new file as a file system without
// them does, the run's call numbers found by a first run.
std::string RefuseUnnamed(int number) {
    return "inject=openat:error=EOPNOTSUPP:when=" + std::to_string(number);
}

// The number of the openat call that makes the unnamed new file when the file
// holding kOn is closed, found by a first run; the file then holds kOn again.
int UnnamedOpenNumber(TTracedWrite& test, const std::string& ini) {
    PutFileBytes(ini, kOn);
    const int number = CallNumber(test.Traced({"-e", "trace=openat"}, "save-off"), "openat",
                                  [](const std::string& call) { return Has(call, "O_TMPFILE"); });
    PutFileBytes(ini, kOn);
    return number;
}

TEST_F(TTracedWrite, WithoutUnnamedFilesANamedNewFileTakesThePlace) {
    const int unnamed = UnnamedOpenNumber(*this, m_ini);
    ASSERT_GT(unnamed, 0);

    const TTracedRun run = Traced({"-e", "trace=openat", "-e", RefuseUnnamed(unnamed)}, "save-off");
    EXPECT_EQ(run.Output, kSaved);
    const int named = CallNumber(run, "openat", [](const std::string& call) {
        return Has(call, "/.kazeruno-") && Has(call, "O_CREAT") && !Has(call, "= -1");
    });
    EXPECT_EQ(named, unnamed + 1) << "the named file was not made";
    EXPECT_EQ(FileBytes(m_ini), kOffWritten);
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

// Killed before the rename, the named new file stays beside the file, whole;
// the next start knows it for its own and removes it.
TEST_F(TTracedWrite, NamedNewFileOfAKilledProgramGoesAtTheNextStart) {
    const int unnamed = UnnamedOpenNumber(*this, m_ini);
    ASSERT_GT(unnamed, 0);
    const TTracedRun killed = Traced({"-e", "trace=openat,rename", "-e", RefuseUnnamed(unnamed),
                                      "-e", "inject=rename:signal=SIGKILL"},
                                     "save-off");
    EXPECT_NE(killed.Status, 0);
    EXPECT_EQ(killed.Output, "");
    EXPECT_EQ(FileBytes(m_ini), kOn);
    const TNames left = NamesIn(m_folder.Path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].starts_with(".kazeruno-")) << left[0];
    EXPECT_EQ(FileBytes(m_folder / left[0]), kOffWritten);

    EXPECT_EQ(Traced({"-e", "trace=none"}, "load").Output, "on | ok | ok\n");
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

// A traced probe started in the background and held by strace at a call; on
// every way out of the test it is killed and waited for, so that nothing
// outlives the test.
class THeldRun {
  public:
    THeldRun(TTracedWrite& test, const std::vector<std::string>& command, std::string log)
        : m_test(test),
          m_log(std::move(log)),
          m_strace(StartCommand(command, test.LogPath(m_log + ".out"))) {}
    THeldRun(const THeldRun&) = delete;
    THeldRun& operator=(const THeldRun&) = delete;
    ~THeldRun() {
        if (m_strace <= 0)
            return;
        if (m_held > 0)
            ::kill(m_held, SIGKILL);
        WaitCommand(m_strace);
    }

    // Waits until strace has logged the probe's stop, which holds it for good
    // (a SIGCONT sent earlier would be lost); false when the run ended instead.
    bool WaitHeld() {
        while (m_strace > 0) {
            std::istringstream trace(FileBytes(m_test.LogPath(m_log)));
            for (std::string line; std::getline(trace, line);) {
                if (Has(line, "--- stopped by SIGSTOP ---")) {
                    m_held = std::stoi(line);
                    return true;
                }
            }
            if (::waitpid(m_strace, nullptr, WNOHANG) != 0)
                m_strace = 0;
            ::usleep(10'000);
        }
        return false;
    }

    // Lets the probe go on and waits for its end.
    TTracedRun Finish() {
        ::kill(m_held, SIGCONT);
        m_held = 0;
        const int status = WaitCommand(m_strace);
        m_strace = 0;
        return m_test.Run(status, m_log, m_log + ".out");
    }

  private:
    TTracedWrite& m_test;
    std::string m_log;
    pid_t m_strace;
    pid_t m_held = 0;
};

// Two copies of the program closing at once where unnamed files are refused:
// the second sweeps the folder for leftovers while the first still writes its
// named new file, which is no leftover. The first is held by strace once its
// new content has reached the disk, just before it takes the file's place.
TEST_F(TTracedWrite, ASecondWriterLeavesTheFirstWritersNamedFileAlone) {
    const int unnamed = UnnamedOpenNumber(*this, m_ini);
    ASSERT_GT(unnamed, 0);
    THeldRun first(*this,
                   TracedCommand({"-e", "trace=openat,fsync", "-e", RefuseUnnamed(unnamed), "-e",
                                  "inject=fsync:signal=SIGSTOP:when=1"},
                                 "save-off", "first"),
                   "first");
    ASSERT_TRUE(first.WaitHeld()) << FileBytes(LogPath("first"));
    const TNames held = NamesIn(m_folder.Path());
    ASSERT_EQ(held.size(), 2u) << FileBytes(LogPath("first"));
    EXPECT_TRUE(held[0].starts_with(".kazeruno-")) << held[0];

    // Its sweep opens the first's new file once before its own unnamed open.
    const TTracedRun second =
        Traced({"-e", "trace=openat", "-e", RefuseUnnamed(unnamed + 1)}, "save-on");
    EXPECT_EQ(second.Output, kSaved);
    EXPECT_GT(CallNumber(second, "openat",
                         [](const std::string& call) {
                             return Has(call, "O_TMPFILE") && Has(call, "(INJECTED)");
                         }),
              0)
        << "the second writer made an unnamed file";
    EXPECT_EQ(FileBytes(m_ini), kOnWritten);

    // The value of the copy that closes last stays.
    EXPECT_EQ(first.Finish().Output, kSaved);
    EXPECT_EQ(FileBytes(m_ini), kOffWritten);
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

// The first of the names that prove a new file ours may be taken: the next
// one is used, and a program killed before the rename leaves the file at that
// later name, which the next start still knows for its own and removes. strace
// answers the first link with EEXIST; with unnamed files refused, the link is
// the named file's move to its proving name.
struct TLaterNameCase {
    const char* Name;
    bool RefuseUnnamed;
};

const TLaterNameCase kLaterNames[] = {{"unnamed_file", false}, {"named_file", true}};

void PrintTo(const TLaterNameCase& c, std::ostream* os) {
    *os << c.Name;
}

class TLaterName : public TTracedWrite, public testing::WithParamInterface<TLaterNameCase> {};

TEST_P(TLaterName, IsTakenAndItsLeftoverGoesAtTheNextStart) {
    std::vector<std::string> options = {"-e", "trace=openat,linkat,rename",
                                        "-e", "inject=linkat:error=EEXIST:when=1",
                                        "-e", "inject=rename:signal=SIGKILL"};
    if (GetParam().RefuseUnnamed) {
        const int unnamed = UnnamedOpenNumber(*this, m_ini);
        ASSERT_GT(unnamed, 0);
        options.insert(options.end(), {"-e", RefuseUnnamed(unnamed)});
    } else {
        PutFileBytes(m_ini, kOn);
    }
    const TTracedRun killed = Traced(options, "save-off");
    EXPECT_NE(killed.Status, 0);
    EXPECT_EQ(FileBytes(m_ini), kOn);
    std::vector<std::string> links;
    for (const std::string& call : killed.Calls) {
        if (call.starts_with("linkat("))
            links.push_back(call);
    }
    ASSERT_EQ(links.size(), 2u) << killed.Output;
    EXPECT_TRUE(Has(links[0], "(INJECTED)")) << links[0];
    const TNames left = NamesIn(m_folder.Path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(Has(links[1], "/" + left[0] + "\", ") && Has(links[1], ") = 0")) << links[1];
    EXPECT_FALSE(Has(links[0], "/" + left[0] + "\"")) << links[0];
    EXPECT_EQ(FileBytes(m_folder / left[0]), kOffWritten);

    EXPECT_EQ(Traced({"-e", "trace=none"}, "load").Output, "on | ok | ok\n");
    EXPECT_EQ(NamesIn(m_folder.Path()), TNames{"Pelutana.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, TLaterName, testing::ValuesIn(kLaterNames),
                         [](const auto& info) { return std::string(info.param.Name); });

// Something already at the name the named new file first picks: strace makes
// that pick ".kazeruno-aaaaaaaa" by giving it zeros for random bytes.
struct TTakenNameCase {
    const char* Name;
    bool Link;  // a symbolic link to victim.ini, else a file of the user's
};

const TTakenNameCase kTakenNames[] = {{"users_file", false}, {"link_to_a_file", true}};

void PrintTo(const TTakenNameCase& c, std::ostream* os) {
    *os << c.Name;
}

class TTakenName : public TTracedWrite, public testing::WithParamInterface<TTakenNameCase> {};

TEST_P(TTakenName, IsNeitherFollowedNorOverwritten) {
    const std::string taken = m_folder / ".kazeruno-aaaaaaaa";
    const std::string victim = m_folder / "victim.ini";
    PutFileBytes(victim, "victim");
    if (GetParam().Link) {
        fs::create_symlink("victim.ini", taken);
    } else {
        PutFileBytes(taken, "mine");
    }
    const int unnamed = UnnamedOpenNumber(*this, m_ini);
    ASSERT_GT(unnamed, 0);
    const TTracedRun named =
        Traced({"-e", "trace=openat,getrandom", "-e", RefuseUnnamed(unnamed)}, "save-off");
    // The first random bytes asked for after the refusal name the new file.
    int first = 0;
    bool refused = false;
    for (const std::string& call : named.Calls) {
        refused = refused || Has(call, "(INJECTED)");
        first += call.starts_with("getrandom(") ? 1 : 0;
        if (refused && call.starts_with("getrandom("))
            break;
    }
    ASSERT_TRUE(refused);
    PutFileBytes(m_ini, kOn);
    for (const std::string& name : NamesIn(m_folder.Path()))
        ASSERT_TRUE(name == "Pelutana.ini" || name == "victim.ini" || name == ".kazeruno-aaaaaaaa")
            << name;

    // strace injects only into calls it traces.
    const TTracedRun run = Traced({"-e", "trace=openat,getrandom", "-e", RefuseUnnamed(unnamed),
                                   "-e", "inject=getrandom:retval=8:when=" + std::to_string(first)},
                                  "save-off");
    EXPECT_EQ(run.Output, kSaved);
    EXPECT_GT(CallNumber(run, "openat",
                         [](const std::string& call) {
                             return Has(call, "/.kazeruno-aaaaaaaa\"") && Has(call, "EEXIST");
                         }),
              0)
        << "the taken name was not tried";
    EXPECT_EQ(FileBytes(m_ini), kOffWritten);
    EXPECT_EQ(FileBytes(victim), "victim");
    if (GetParam().Link) {
        EXPECT_EQ(fs::read_symlink(taken), "victim.ini");
    } else {
        EXPECT_EQ(FileBytes(taken), "mine");
    }
    EXPECT_EQ(NamesIn(m_folder.Path()),
              (TNames{".kazeruno-aaaaaaaa", "Pelutana.ini", "victim.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TTakenName, testing::ValuesIn(kTakenNames),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
