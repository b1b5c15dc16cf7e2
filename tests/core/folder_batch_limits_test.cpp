// Failures that need the system's help to provoke: a full file system, a
// folder the user may not write to, the umask, and the longest path.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch_requests.h"
#include "core/batch_size.h"
#include "core/folder_batch.h"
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
    EXPECT_TRUE(summary.FileSystemFull);
    EXPECT_FALSE(summary.Stopped);
    EXPECT_EQ(summary.Attempted, 8);
    EXPECT_EQ(summary.Created, 7);
    EXPECT_EQ(summary.Failed, 1);
    EXPECT_EQ(summary.FirstFailurePath, target + "/2/3");
    EXPECT_EQ(summary.FirstFailureError, ENOSPC);
    EXPECT_EQ(ListTree(target), (TTree{"1/", "1/1/", "1/2/", "1/3/", "2/", "2/1/", "2/2/"}));

    // A rerun passes what is there and ends at the same folder.
    const TBatchSummary rerun = CreateFolderBatch(Nested(target, "", 3, "", 3));
    EXPECT_TRUE(rerun.FileSystemFull);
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
    EXPECT_TRUE(observed.FileSystemFull);
    EXPECT_EQ(observer.Reports, 8);
    EXPECT_EQ(observer.LastError, ENOSPC);
}

// Other failures still cost one folder each: a folder in the way of one parent
// does not end the batch.
TEST(FolderBatchLimits, OtherFailuresDoNotEndTheBatch) {
    TScratchFolder target;
    MakeFile(target / "2");
    const TBatchSummary summary = CreateFolderBatch(Flat(target.Path(), "", 3));
    EXPECT_FALSE(summary.FileSystemFull);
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
TEST(FolderBatchLimits, FolderWithoutWritePermissionFailsEveryFolder) {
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
        const bool asExpected = s.Attempted == 6 && s.Created == 0 && s.Failed == 6 &&
                                s.FirstFailurePath == locked + "/1" &&
                                s.FirstFailureError == EACCES;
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

// Folders are made relative to the target, yet a full path too long for the
// system fails in the batch exactly where creating it by path would.
TEST(FolderBatchLimits, PathLengthLimitIsTheFullPaths) {
    TScratchFolder temp;
    std::string target = temp.Path();
    while (target.size() < PATH_MAX - 300)
        target += "/" + std::string(200, 'd');
    std::filesystem::create_directories(target);
    // Names that put the full path one under, and exactly at, PATH_MAX.
    const std::size_t fits = PATH_MAX - 1 - target.size() - 1;
    for (const std::size_t length : {fits, fits + 1}) {
        SCOPED_TRACE(length);
        TCreationRequest request;
        request.TargetFolder = target;
        request.Prefix = std::string(length - 1, 'p');
        request.Count = 1;
        const std::string path = target + "/" + request.Prefix + "1";
        const TBatchSummary summary = CreateFolderBatch(request);
        int error = 0;
        rmdir(path.c_str());
        const TFolderOutcome byPath = TryCreateFolder(path, &error);
        EXPECT_EQ(summary.Created, length == fits ? 1 : 0);
        EXPECT_EQ(summary.Created == 1, byPath == TFolderOutcome::Created);
        EXPECT_EQ(summary.FirstFailureError, error);
    }
}
