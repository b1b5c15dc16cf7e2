// Failures that need the system's help to provoke: a full file system, a
// folder the user may not write to, the umask, and the longest path.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch_requests.h"
#include "core/batch_size.h"
#include "core/folder_batch.h"
#include "core/numbered_name.h"
#include "platform/unique_fd.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_contents.h"
#include "tests/support/nobody.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

namespace {

using TTree = std::vector<std::string>;

// A tmpfs with room for only a few entries, mounted on a fresh folder and
// detached again when the object goes.
class TTinyFileSystem {
  public:
    TTinyFileSystem(const std::string& where, int inodes) : m_where(where) {
        const std::string options = "size=1m,nr_inodes=" + std::to_string(inodes) + ",mode=0755";
        if (mount("kazeruno-test", m_where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  options.c_str()) == 0) {
            m_mounted = true;
        } else {
            m_error = std::strerror(errno);
        }
    }
    TTinyFileSystem(const TTinyFileSystem&) = delete;
    TTinyFileSystem& operator=(const TTinyFileSystem&) = delete;
    ~TTinyFileSystem() {
        if (m_mounted)
            umount2(m_where.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }
    const std::string& Error() const { return m_error; }

  private:
    std::string m_where;
    bool m_mounted = false;
    std::string m_error;
};

// The root of the tmpfs takes one inode, so 8 leave room for 7 folders: the
// first 7 of the batch's order. The 8th meets the full file system, which ends
// the batch there: nothing after it could be made.
TEST(FolderBatchLimits, FullFileSystemEndsTheBatchAtItsFirstRefusal) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    TScratchFolder base;
    const std::string target = base / "mnt";
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    const TTinyFileSystem fs(target, 8);
    if (!fs.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << fs.Error();

    const TBatchSummary summary = CreateFolderBatch(Nested(target, "", 3, "", 3));
    EXPECT_EQ(summary.Stop, TRunStop::FileSystemFull);  // the file system's stop, not an observer's
    EXPECT_EQ(summary.Attempted, 8);
    EXPECT_EQ(summary.Created, 7);
    EXPECT_EQ(summary.Failed, 1);
    EXPECT_EQ(summary.FirstFailurePath, target + "/2/3");
    EXPECT_EQ(summary.FirstFailureError, ENOSPC);
    EXPECT_EQ(ListTree(target), (TTree{"1/", "1/1/", "1/2/", "1/3/", "2/", "2/1/", "2/2/"}));

    // A rerun passes what is there and ends at the same folder.
    const TBatchSummary rerun = CreateFolderBatch(Nested(target, "", 3, "", 3));
    EXPECT_EQ(rerun.Stop, TRunStop::FileSystemFull);
    EXPECT_EQ(rerun.AlreadyPresent, 7);
    EXPECT_EQ(rerun.Failed, 1);
    EXPECT_EQ(rerun.FirstFailurePath, target + "/2/3");

    // An observer hears of the refusal once, as the last folder.
    struct TLast : TBatchObserver {
        bool OnFolder(const TFolderReport& report) override {
            ++Reports;
            LastError = report.Error;
            return true;
        }
        int Reports = 0;
        int LastError = 0;
    } observer;
    const TBatchSummary observed = CreateFolderBatch(Nested(target, "", 3, "", 3), &observer);
    EXPECT_EQ(observed.Stop, TRunStop::FileSystemFull);
    EXPECT_EQ(observer.Reports, 8);
    EXPECT_EQ(observer.LastError, ENOSPC);
}

// The target lost in the middle of a batch (5th folder of 100 x 100): removed,
// or made read-only. The next folder it takes fails and ends the batch, rather
// than every folder after it failing on its own: the removed target's next
// child, or the read-only target's next parent (its first parent stays
// writable).
struct TLostTarget {
    const char* Name;
    void (*Lose)(const std::string& target);
    int Error;
    int Attempted;
};

class TFolderBatchTargetLost : public testing::TestWithParam<TLostTarget> {};

TEST_P(TFolderBatchTargetLost, EndsTheBatchAtTheNextFolder) {
    TScratchFolder base;
    ASSERT_EQ(chmod(base.Path().c_str(), 0777), 0);
    const std::string target = base / "target";
    const std::string result = InChild([&] {
        // As an ordinary user, to whom a read-only folder means something.
        if (geteuid() == 0 && !BecomeNobody())
            return std::string("could not become nobody");
        if (mkdir(target.c_str(), 0755) != 0)
            return std::string("cannot make the target");
        struct TLoser : TBatchObserver {
            bool OnFolder(const TFolderReport&) override {
                if (++Reports == 5)
                    GetParam().Lose(Target);
                return true;
            }
            std::string Target;
            int Reports = 0;
        } loser;
        loser.Target = target;
        const TBatchSummary s = CreateFolderBatch(Nested(target, "", 100, "", 100), &loser);
        return std::to_string(s.Attempted) + " attempted, " + std::to_string(loser.Reports) +
               " reported, " + (s.Stop == TRunStop::TargetLost ? "target lost: " : "went on: ") +
               std::strerror(s.EndingError);
    });
    const std::string attempted = std::to_string(GetParam().Attempted);
    EXPECT_EQ(result, attempted + " attempted, " + attempted +
                          " reported, target lost: " + std::strerror(GetParam().Error));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TFolderBatchTargetLost,
    testing::Values(
        TLostTarget{"Removed",
                    [](const std::string& target) { std::filesystem::remove_all(target); }, ENOENT,
                    6},
        TLostTarget{"ReadOnly", [](const std::string& target) { chmod(target.c_str(), 0555); },
                    EACCES, 102}),
    [](const testing::TestParamInfo<TLostTarget>& info) { return info.param.Name; });

// Another program that may write in the target swaps each new parent for a
// link to a folder outside, as fast as it can. No child is ever made outside,
// and the batch reports as made exactly the children that are inside.
TEST(FolderBatchLimits, ParentsSwappedForLinksKeepTheirChildrenInside) {
    TScratchFolder base;
    const std::string target = base / "target";
    const std::string outside = base / "outside";
    ASSERT_EQ(mkdir(target.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(outside.c_str(), 0777), 0);
    constexpr int kParents = 100;
    std::atomic<bool> done{false};
    std::atomic<int> swapped{0};
    std::thread swapper([&] {
        for (int i = 1; i <= kParents; ++i) {
            const std::string parent = target + "/" + NumberedName("", i, kParents, "");
            const std::string moved = target + "/moved" + std::to_string(i);
            while (rename(parent.c_str(), moved.c_str()) != 0) {
                if (done)
                    return;
                std::this_thread::yield();  // the batch may need this core
            }
            if (symlink("../outside", parent.c_str()) == 0)
                ++swapped;
        }
    });
    struct TMadeChildren : TBatchObserver {
        bool OnFolder(const TFolderReport& report) override {
            Count += report.IsChild && report.Outcome == TFolderOutcome::Created;
            return true;
        }
        std::int64_t Count = 0;
    } made;
    CreateFolderBatch(Nested(target, "", kParents, "", 10), &made);
    done = true;
    swapper.join();

    EXPECT_GT(swapped, 0);
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    std::int64_t inside = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(target);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        inside += it.depth() == 1 && it->is_directory() && !it->is_symlink();
    }
    EXPECT_EQ(inside, made.Count);
}

// Other failures still cost one folder each: a folder in the way of one parent
// does not end the batch.
TEST(FolderBatchLimits, OtherFailuresDoNotEndTheBatch) {
    TScratchFolder target;
    MakeFile(target / "2");
    const TBatchSummary summary = CreateFolderBatch(Flat(target.Path(), "", 3));
    EXPECT_EQ(summary.Stop, TRunStop::None);
    EXPECT_EQ(summary.Created, 2);
    EXPECT_EQ(summary.Failed, 1);
}

// The question before a batch: beyond the free inodes, or beyond a million folders.
TEST(FolderBatchLimits, SizeCheckWeighsTheTotalAgainstTheFreeEntries) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    TScratchFolder base;
    const std::string target = base / "mnt";
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    const TTinyFileSystem fs(target, 100);
    if (!fs.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << fs.Error();
    const std::optional<std::int64_t> free = FreeFileEntries(target);
    ASSERT_TRUE(free.has_value());
    ASSERT_GT(*free, 50);
    ASSERT_LT(*free, 100);

    const struct {
        TCreationRequest Request;
        TBatchSizeConcern Concern;
    } cases[] = {
        {Flat(target, "", static_cast<int>(*free)), TBatchSizeConcern::None},
        {Flat(target, "", static_cast<int>(*free) + 1), TBatchSizeConcern::BeyondFreeEntries},
        {Nested(target, "", 10, "", 9), TBatchSizeConcern::BeyondFreeEntries},
        // Beyond a million and beyond the room: the room is what the question names.
        {Nested(target, "", 2000, "", 1000), TBatchSizeConcern::BeyondFreeEntries},
    };
    for (const auto& c : cases) {
        const TBatchSizeCheck check = CheckBatchSize(c.Request);
        EXPECT_EQ(check.Concern, c.Concern) << c.Request.Count << " x " << c.Request.ChildCount;
        EXPECT_EQ(check.Total, FolderTotal(c.Request));
        if (c.Concern == TBatchSizeConcern::BeyondFreeEntries) {
            EXPECT_EQ(check.FreeEntries, *free);
        }
    }
}

TEST(FolderBatchLimits, SizeCheckAsksAboveAMillionFolders) {
    TScratchFolder target;
    // Where the disk has room for them; a smaller one asks for its room instead.
    const std::optional<std::int64_t> free = FreeFileEntries(target.Path());
    if (free && *free < 2'002'000)
        GTEST_SKIP() << "only " << *free << " free inodes here";
    const struct {
        TCreationRequest Request;
        std::int64_t Total;
        TBatchSizeConcern Concern;
    } cases[] = {
        {Nested(target.Path(), "", 1000, "", 999), 1'000'000, TBatchSizeConcern::None},
        {Nested(target.Path(), "", 1, "", 999'999), 1'000'000, TBatchSizeConcern::None},
        {Nested(target.Path(), "", 2000, "", 1000), 2'002'000, TBatchSizeConcern::Large},
        {Flat(target.Path(), "", 9999), 9999, TBatchSizeConcern::None},
    };
    for (const auto& c : cases) {
        const TBatchSizeCheck check = CheckBatchSize(c.Request);
        EXPECT_EQ(check.Total, c.Total);
        EXPECT_EQ(check.Concern, c.Concern) << c.Total;
    }
    // The child count is not looked at without children.
    TCreationRequest flat = Flat(target.Path(), "", 9999);
    flat.ChildCount = 9999;
    EXPECT_EQ(FolderTotal(flat), 9999);
}

// Root may write anywhere, so the attempt runs in a child that gave up root.
TEST(FolderBatchLimits, FolderWithoutWritePermissionEndsTheBatchAtOnce) {
    TScratchFolder base;
    const std::string locked = base / "locked";
    ASSERT_EQ(chmod(base.Path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    }

    const auto attempt = [&locked] {
        if (geteuid() == 0 && !BecomeNobody())
            _exit(2);
        const TBatchSummary s = CreateFolderBatch(Nested(locked, "", 2, "", 2));
        // The target's own fault: the first folder ends the batch.
        const bool asExpected = s.Attempted == 1 && s.Created == 0 && s.Failed == 1 &&
                                s.FirstFailurePath == locked + "/1" &&
                                s.FirstFailureError == EACCES && s.Stop == TRunStop::TargetLost &&
                                s.EndingError == EACCES;
        if (!asExpected) {
            fprintf(stderr, "summary: %lld attempted, %lld failed, first %s: %s\n",
                    static_cast<long long>(s.Attempted), static_cast<long long>(s.Failed),
                    s.FirstFailurePath.c_str(), std::strerror(s.FirstFailureError));
        }
        _exit(asExpected ? 0 : 1);
    };
    EXPECT_EXIT(attempt(), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(ListTree(locked).empty());
}

TEST(FolderBatchLimits, FoldersTakeTheModeTheUmaskLeaves) {
    TScratchFolder target;
    const mode_t saved = umask(027);
    TCreationRequest request = Nested(target.Path(), "", 1, "", 1);
    const TBatchSummary summary = CreateFolderBatch(request);
    umask(saved);
    ASSERT_EQ(summary.Created, 2);
    for (const char* folder : {"1", "1/1"}) {
        struct stat entry;
        ASSERT_EQ(stat((target / folder).c_str(), &entry), 0);
        EXPECT_EQ(entry.st_mode & 07777, 0750u) << folder;
    }
}

}  // namespace

// Folders are made relative to the target, so a target whose path is near the
// system's limit works as well as "." would, though the full paths of its
// folders are longer than the system takes.
TEST(FolderBatchLimits, TargetPathOfAnyLengthThatOpensWorks) {
    TScratchFolder temp;
    std::string target = temp.Path();
    while (target.size() + 1 < PATH_MAX - 6)
        target += "/" + std::string(std::min<std::size_t>(200, PATH_MAX - 7 - target.size()), 'd');
    ASSERT_EQ(target.size(), PATH_MAX - 6u);
    std::filesystem::create_directories(target);
    const TCreationRequest request = Nested(target, "BackUP", 10, "", 10);
    const TBatchSummary summary = CreateFolderBatch(request);
    EXPECT_EQ(summary.Created, 110);
    EXPECT_EQ(summary.Failed, 0) << std::strerror(summary.FirstFailureError);
    const TUniqueFd fd(open(target.c_str(), O_PATH | O_DIRECTORY));
    struct stat entry;
    EXPECT_EQ(fstatat(fd.Get(), "BackUP10/10", &entry, 0), 0);
    EXPECT_EQ(RemoveFolderBatch(request).Removed, 110);
    EXPECT_TRUE(std::filesystem::is_empty(target));
}
