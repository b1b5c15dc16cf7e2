// Times CreateFolderBatch against its limit, a bare mkdirat loop, and against
// coreutils mkdir, on a tmpfs and on the disk, and checks that the batch's
// peak memory does not grow with the number of folders. For 100 x 1000 it
// also times the kazeruno-batch process, with and without its progress line,
// against the in-process batch and against `mkdir -p` given bash's brace
// expansion. Each contender also reruns over its finished tree, and (with
// children) runs once more after every parent has been emptied, the rerun
// that adds children to parents made earlier. The contenders take
// turns within each round so that drifts of the machine hit all of them alike;
// trees are made ready and removed outside the timed part. The ratios compare
// CPU time (user and system, children included), which other work on a shared
// machine disturbs far less than wall time; wall time is shown beside it.
//
// Usage: batch_bench [--runs N]   (N >= 5, default 7)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "bench_folders.h"
#include "contenders.h"
#include "core/folder_batch.h"
#include "samples.h"

namespace kazeruno {
namespace {

constexpr TWorkload kNested{"100 x 1000", 100, 1000};
constexpr TWorkload kFlat{"10,000 flat", 10000, 0};
constexpr const char* kFileSystems[] = {"/dev/shm", "/tmp"};

// The cost of one run, in seconds.
struct TTimes {
    std::vector<TSample> Fresh;
    std::vector<TSample> Rerun;
    std::vector<TSample> NewChildren;  // the parents there, every child new
};

double CpuSecondsSoFar() {
    timespec self;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    struct rusage children;
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return self.tv_sec + self.tv_nsec * 1e-9 + seconds(children.ru_utime) +
           seconds(children.ru_stime);
}

TSample Measure(TContender& contender) {
    const double cpuStart = CpuSecondsSoFar();
    const auto start = std::chrono::steady_clock::now();
    contender.Run();
    const auto wall = std::chrono::steady_clock::now() - start;
    return {std::chrono::duration<double>(wall).count(), CpuSecondsSoFar() - cpuStart};
}

void MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0777) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

// Lets the kernel finish what earlier runs left (freed entries, dirty blocks)
// so that it does not land on the next timed run.
void Settle(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        syncfs(fd);
        close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Removes every folder's contents in target, keeping the folders.
void EmptyEachFolder(const std::string& target) {
    for (const auto& entry : std::filesystem::directory_iterator(target))
        EmptyFolder(entry.path());
}

// One fresh run, one rerun over the existing tree and (with children) one over
// the emptied parents; the tree goes afterwards.
void TimeOnce(TContender& contender, const TWorkload& workload, const std::string& target,
              bool check, TTimes& times) {
    MakeFolder(target);
    contender.Prepare(workload, target);
    Settle(target);
    times.Fresh.push_back(Measure(contender));
    if (check && CountFolders(target) != workload.Folders()) {
        std::fprintf(stderr, "%s made %lld folders, not %lld\n", contender.Name(),
                     CountFolders(target), workload.Folders());
        std::exit(1);
    }
    times.Rerun.push_back(Measure(contender));
    if (workload.Children > 0) {
        EmptyEachFolder(target);
        Settle(target);
        times.NewChildren.push_back(Measure(contender));
    }
    std::filesystem::remove_all(target);
}

using TContenders = std::vector<std::unique_ptr<TContender>>;

// Times per contender. Each round takes the next order of the contenders, so
// that each runs first, last and after each other one equally often.
std::vector<TTimes> TimeWorkload(const TContenders& contenders, const TWorkload& workload,
                                 const std::string& target, int runs) {
    std::vector<TTimes> times(contenders.size());
    std::vector<std::size_t> order(contenders.size());
    std::iota(order.begin(), order.end(), 0);
    for (int round = 0; round < runs; ++round) {
        for (const std::size_t c : order) {
            TimeOnce(*contenders[c], workload, target, round == 0, times[c]);
        }
        std::next_permutation(order.begin(), order.end());
    }
    return times;
}

// Each contender's CPU-time medians divided by the bare loop's.
struct TRatios {
    std::vector<double> Fresh;
    std::vector<double> Rerun;
};

// Prints the table; returns the ratios.
TRatios Report(const TContenders& contenders, const std::vector<TTimes>& times,
               const TWorkload& workload, const std::string& where, int runs) {
    constexpr std::size_t kBare = 1;
    const double perFolder = 1e6 / static_cast<double>(workload.Folders());
    const TTimes& bare = times[kBare];
    std::printf("\n%s, %s (%lld folders), median of %d runs, microseconds per folder\n",
                where.c_str(), workload.Name, workload.Folders(), runs);
    std::printf("  %-16s %9s %6s %9s %6s %9s %6s", "", "fresh cpu", "ratio", "wall", "ratio",
                "rerun cpu", "ratio");
    if (workload.Children > 0)
        std::printf(" %9s %6s", "new child", "ratio");
    std::printf("\n");
    TRatios ratios;
    for (std::size_t c = 0; c < contenders.size(); ++c) {
        const double cpu = Median(times[c].Fresh, &TSample::Cpu);
        const double wall = Median(times[c].Fresh, &TSample::Wall);
        const double rerun = Median(times[c].Rerun, &TSample::Cpu);
        const double cpuRatio = cpu / Median(bare.Fresh, &TSample::Cpu);
        const double rerunRatio = rerun / Median(bare.Rerun, &TSample::Cpu);
        std::printf("  %-16s %9.3f %6.3f %9.3f %6.3f %9.3f %6.3f", contenders[c]->Name(),
                    cpu * perFolder, cpuRatio, wall * perFolder,
                    wall / Median(bare.Fresh, &TSample::Wall), rerun * perFolder, rerunRatio);
        if (!times[c].NewChildren.empty()) {
            const double newChildren = Median(times[c].NewChildren, &TSample::Cpu);
            std::printf(" %9.3f %6.3f", newChildren * perFolder,
                        newChildren / Median(bare.NewChildren, &TSample::Cpu));
        }
        std::printf("\n");
        ratios.Fresh.push_back(cpuRatio);
        ratios.Rerun.push_back(rerunRatio);
    }
    std::fflush(stdout);
    return ratios;
}

// Peak resident size, in KiB, of a child that does nothing but run the batch.
long PeakKibOfBatch(const TWorkload& workload, const std::string& target) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        TCreationRequest request;
        request.TargetFolder = target;
        request.Prefix = "BackUP";
        request.Count = workload.Parents;
        request.WithChildren = workload.Children > 0;
        request.ChildPrefix = "Sub";
        request.ChildCount = workload.Children;
        _exit(CreateFolderBatch(request).Created == workload.Folders() ? 0 : 1);
    }
    int status = 0;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the batch did not create all %lld folders\n", workload.Folders());
        std::exit(1);
    }
    return usage.ru_maxrss;
}

// Every child starts from the same parent: the trees are removed only after
// the last one, since removing them grows the parent's heap.
void ReportPeakMemory(const std::string& folder) {
    const TWorkload sizes[] = {kFlat, {"100 x 100", 100, 100}, kNested, {"10 x 10000", 10, 10000}};
    std::printf("Peak RSS of a process running only the batch (KiB):\n");
    long smallest = 0;
    long largest = 0;
    for (const TWorkload& workload : sizes) {
        const std::string target = folder + "/rss-" + std::to_string(workload.Folders());
        MakeFolder(target);
        const long peak = PeakKibOfBatch(workload, target);
        std::printf("  %-12s %7lld folders  %6ld\n", workload.Name, workload.Folders(), peak);
        smallest = smallest == 0 ? peak : std::min(smallest, peak);
        largest = std::max(largest, peak);
    }
    std::printf("  growth from the smallest to the largest: %ld KiB\n", largest - smallest);
    EmptyFolder(folder);
}

int RunsFromArguments(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0 && std::atoi(argv[2]) >= 5) {
        return std::atoi(argv[2]);
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--runs N]   (N >= 5)\n", argv[0]);
        std::exit(2);
    }
    return 7;
}

// The batch, the bare loop and coreutils, in that order (Report counts on the
// bare loop's place); for 100 x 1000 also the command and mkdir -p, in that order.
TContenders ContendersFor(const TWorkload& workload, const std::string& scratchFolder) {
    TContenders contenders;
    contenders.push_back(MakeBatchContender());
    contenders.push_back(MakeBareMkdiratContender());
    contenders.push_back(MakeCoreutilsContender(scratchFolder));
    if (workload.Children > 0) {
        contenders.push_back(MakeCommandContender(KAZERUNO_BATCH_EXECUTABLE, false));
        contenders.push_back(MakeCommandContender(KAZERUNO_BATCH_EXECUTABLE, true));
        contenders.push_back(MakeBraceMkdirContender());
    }
    return contenders;
}

}  // namespace

// The program itself, apart from the global entry point.
int Main(int argc, char** argv) {
    const int runs = RunsFromArguments(argc, argv);
    TRatios headline;
    for (const char* base : kFileSystems) {
        const TBenchFolder folder(base);
        const std::string where = std::string(base) + " (" + folder.FileSystemKind() + ")";
        const std::string target = folder.Path() + "/tree";
        if (headline.Fresh.empty())
            ReportPeakMemory(folder.Path());
        for (const TWorkload& workload : {kNested, kFlat}) {
            const TContenders contenders = ContendersFor(workload, folder.Path());
            const auto times = TimeWorkload(contenders, workload, target, runs);
            const auto ratios = Report(contenders, times, workload, where, runs);
            if (headline.Fresh.empty())
                headline = ratios;
        }
    }
    const std::vector<double>& fresh = headline.Fresh;
    const double batch = fresh[0];
    std::printf(
        "\ncli/batch %.3f cli-progress/batch %.3f cli/mkdir-p-braces %.3f "
        "cli-progress/mkdir-p-braces %.3f\n",
        fresh[3] / batch, fresh[4] / batch, fresh[3] / fresh[5], fresh[4] / fresh[5]);
    std::printf("batch/bare-mkdirat %.3f batch/coreutils-mkdir %.3f rerun/bare-mkdirat %.3f\n",
                batch / fresh[1], batch / fresh[2], headline.Rerun[0]);
    return 0;
}

}  // namespace kazeruno

int main(int argc, char** argv) {
    return kazeruno::Main(argc, argv);
}
