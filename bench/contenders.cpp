/*
 * Five ways of making the same tree of numbered folders sit behind TContender, and the factories
 * at the end hand them out. Each Prepare turns a workload and target into a request, names, an
 * argument list or a path list, so Run does only the creating and may repeat over an existing
 * tree. The batch and the bare mkdirat loop work inside this process; the command, brace and
 * coreutils contenders spawn children and wait for them, so their cost shows in the children's CPU
 * time. All use the same two prefixes, so names and order match.
 */
#include "contenders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/folder_batch.h"
#include "core/numbered_name.h"

// Passed to posix_spawnp, so each child gets this process's environment, PATH included.
extern char** environ;

namespace kazeruno {

namespace {

constexpr const char* kParentPrefix = "BackUP";
constexpr const char* kChildPrefix = "Sub";

// WithChildren is set only when the workload has children; ChildCount then stays 0 for a flat one.
TCreationRequest RequestFor(const TWorkload& workload, const std::string& target) {
    TCreationRequest request;
    request.TargetFolder = target;
    request.Prefix = kParentPrefix;
    request.Count = workload.Parents;
    request.WithChildren = workload.Children > 0;
    request.ChildPrefix = kChildPrefix;
    request.ChildCount = workload.Children;
    return request;
}

// The request is built in Prepare, so Run times only CreateFolderBatch.
class TBatchContender : public TContender {
  public:
    const char* Name() const override { return "batch"; }
    void Prepare(const TWorkload& workload, const std::string& target) override {
        m_request = RequestFor(workload, target);
    }
    void Run() override {
        const TBatchSummary summary = CreateFolderBatch(m_request);
        // Any failed folder ends the benchmark, naming the first failed path and its error text.
        if (summary.Failed != 0) {
            std::fprintf(stderr, "batch: %s: %s\n", summary.FirstFailurePath.c_str(),
                         std::strerror(summary.FirstFailureError));
            std::exit(1);
        }
    }

  private:
    TCreationRequest m_request;
};

class TBareMkdiratContender : public TContender {
  public:
    const char* Name() const override { return "bare-mkdirat"; }
    void Prepare(const TWorkload& workload, const std::string& target) override {
        m_target = target;
        // Clearing both lists lets the contender be prepared again each round without the names
        // piling up.
        m_parents.clear();
        m_children.clear();
        for (int i = 1; i <= workload.Parents; ++i) {
            m_parents.push_back(NumberedName(kParentPrefix, i, workload.Parents, ""));
        }
        for (int j = 1; j <= workload.Children; ++j) {
            m_children.push_back(NumberedName(kChildPrefix, j, workload.Children, ""));
        }
    }
    void Run() override {
        // Results of open and mkdirat are not checked, so on the rerun, where every folder exists,
        // the loop still makes every call; each parent is reopened by name so its children are
        // made relative to its descriptor.
        const int targetFd = open(m_target.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        for (const std::string& parent : m_parents) {
            mkdirat(targetFd, parent.c_str(), 0777);
            // A flat workload skips the openat and pays for one call per folder.
            if (m_children.empty())
                continue;
            const int parentFd = openat(targetFd, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            for (const std::string& child : m_children)
                mkdirat(parentFd, child.c_str(), 0777);
            close(parentFd);
        }
        close(targetFd);
    }

  private:
    std::string m_target;
    std::vector<std::string> m_parents;
    std::vector<std::string> m_children;
};

// Runs argv with standard input, output and error on /dev/null and waits for it.
void RunQuietly(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's input, output and error go to /dev/null, so the command's output and progress
    // line cost nothing to show and stay out of the report.
    for (const int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    std::vector<char*> argv;
    // argv points into the strings of args, which outlive the spawn and the wait.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0], so "bash" needs no full path; a failure to start
    // ends the program.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exits nonzero or by a signal ends the benchmark, so a failed run is never
    // timed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
}

class TCommandContender : public TContender {
  public:
    TCommandContender(const std::string& executable, bool progress)
        : m_executable(executable), m_progress(progress) {}
    const char* Name() const override { return m_progress ? "cli --progress" : "cli"; }
    void Prepare(const TWorkload& workload, const std::string& target) override {
        // For 100 x 1000 this gives: executable, --no-progress, -p BackUP, -n 100, -c 1000,
        // --child-prefix Sub, target.
        m_args = {m_executable, m_progress ? "--progress" : "--no-progress",
                  "-p",         kParentPrefix,
                  "-n",         std::to_string(workload.Parents)};
        if (workload.Children > 0) {
            m_args.insert(m_args.end(), {"-c", std::to_string(workload.Children), "--child-prefix",
                                         kChildPrefix});
        }
        m_args.push_back(target);
    }
    void Run() override { RunQuietly(m_args); }

  private:
    std::string m_executable;
    bool m_progress;
    std::vector<std::string> m_args;
};

// "{001..100}": bash pads the numbers to the width of the wider end, as the batch does.
std::string BraceRange(int count) {
    return "{" + NumberedName("", 1, count, "") + ".." + std::to_string(count) + "}";
}

// One `mkdir -p` given all 100,000 expanded names fails ("Argument list too
// long"), so the names go through printf (a builtin, no such limit) and xargs,
// which hands mkdir -p as many as each call may take: the least change to the
// usual command that works at this size.
class TBraceMkdirContender : public TContender {
  public:
    const char* Name() const override { return "mkdir -p {..}"; }
    void Prepare(const TWorkload& workload, const std::string& target) override {
        // For 100 x 1000 the pattern is BackUP, the parents' range, a slash, Sub and the
        // children's range, which bash expands to 100 x 1000 = 100,000 paths.
        std::string paths = std::string(kParentPrefix) + BraceRange(workload.Parents);
        if (workload.Children > 0)
            paths += "/" + std::string(kChildPrefix) + BraceRange(workload.Children);
        // The target goes in as $1 after the "bash" that fills $0, so it never enters the script's
        // text; printf ends each path with a NUL for xargs -0, and -- stops names being read as
        // options.
        m_args = {"bash", "-c", "cd \"$1\" && printf '%s\\0' " + paths + " | xargs -0 mkdir -p --",
                  "bash", target};
    }
    void Run() override { RunQuietly(m_args); }

  private:
    std::vector<std::string> m_args;
};

class TCoreutilsContender : public TContender {
  public:
    explicit TCoreutilsContender(const std::string& scratchFolder)
        : m_listPath(scratchFolder + "/paths") {}
    // The path list goes with the contender, so it does not outlast the benchmark.
    ~TCoreutilsContender() override { unlink(m_listPath.c_str()); }
    const char* Name() const override { return "coreutils-mkdir"; }
    void Prepare(const TWorkload& workload, const std::string& target) override {
        // Each parent comes right before its own children, so mkdir without -p finds every parent
        // made; for 100 x 1000 the list holds 100 + 100,000 = 100,100 paths, each ending in a NUL
        // for xargs -0.
        std::ofstream list(m_listPath, std::ios::binary | std::ios::trunc);
        for (int i = 1; i <= workload.Parents; ++i) {
            const std::string parent =
                target + "/" + NumberedName(kParentPrefix, i, workload.Parents, "");
            list << parent << '\0';
            for (int j = 1; j <= workload.Children; ++j) {
                list << parent << '/' << NumberedName(kChildPrefix, j, workload.Children, "")
                     << '\0';
            }
        }
    }
    void Run() override {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The list becomes the child's standard input, which xargs splits into mkdir calls of as
        // many paths as each may take.
        posix_spawn_file_actions_addopen(&actions, 0, m_listPath.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // The rerun's "File exists" complaints are expected.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("xargs"), const_cast<char*>("-0"),
                        const_cast<char*>("mkdir"), const_cast<char*>("--"), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xargs", &actions, nullptr, argv, environ) != 0) {
            std::perror("xargs");
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // The status is not checked: on the rerun every path exists, so mkdir, and with it xargs,
        // exits nonzero.
        waitpid(pid, &status, 0);
    }

  private:
    std::string m_listPath;
};

}  // namespace

// Each factory gives the caller sole ownership of a new contender; the classes themselves stay
// private to this file.
std::unique_ptr<TContender> MakeBatchContender() {
    return std::make_unique<TBatchContender>();
}

std::unique_ptr<TContender> MakeBareMkdiratContender() {
    return std::make_unique<TBareMkdiratContender>();
}

std::unique_ptr<TContender> MakeCoreutilsContender(const std::string& scratchFolder) {
    return std::make_unique<TCoreutilsContender>(scratchFolder);
}

std::unique_ptr<TContender> MakeCommandContender(const std::string& executable, bool progress) {
    return std::make_unique<TCommandContender>(executable, progress);
}

std::unique_ptr<TContender> MakeBraceMkdirContender() {
    return std::make_unique<TBraceMkdirContender>();
}

}  // namespace kazeruno
