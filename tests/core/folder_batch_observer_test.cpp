// The batch as the command line drives it: an observer that sees every folder
// and may stop the batch, the dry-run listing, and removal.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "batch_requests.h"
#include "core/folder_batch.h"
#include "core/numbered_name.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

namespace {

using TTree = std::vector<std::string>;

// What an observer was told about one folder.
struct TSeen {
    std::string Path;
    bool IsChild;
    TFolderOutcome Outcome;
    int Error;
    bool operator==(const TSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSeen& seen) {
    return out << seen.Path << (seen.IsChild ? " child " : " parent ")
               << static_cast<int>(seen.Outcome) << " errno " << seen.Error;
}

// Keeps every report; asks to stop after stopAfter of them (never when 0).
class TRecorder : public TBatchObserver {
  public:
    explicit TRecorder(std::size_t stopAfter = 0) : m_stopAfter(stopAfter) {}
    bool OnFolder(const TFolderReport& report) override {
        Seen.push_back({std::string(report.Path), report.IsChild, report.Outcome, report.Error});
        return Seen.size() != m_stopAfter;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const TSeen& seen : Seen)
            paths.push_back(seen.Path);
        return paths;
    }
    std::vector<TSeen> Seen;

  private:
    std::size_t m_stopAfter;
};

std::vector<std::string> Listed(const TCreationRequest& request, TBatchOrder order) {
    TRecorder recorder;
    const TBatchSummary summary = ListFolderBatch(request, order, recorder);
    EXPECT_EQ(summary.Attempted, static_cast<std::int64_t>(recorder.Seen.size()));
    for (const TSeen& seen : recorder.Seen)
        EXPECT_EQ(seen.Outcome, TFolderOutcome::NotAttempted) << seen;
    return recorder.Paths();
}

// The folders of a request's tree as ListTree names them.
TTree TreeOf(const std::string& target, const std::vector<std::string>& paths) {
    TTree tree;
    for (const std::string& path : paths)
        tree.push_back(path.substr(target.size() + 1) + "/");
    std::sort(tree.begin(), tree.end());
    return tree;
}

class TFolderBatchObserved : public testing::Test {
  protected:
    TScratchFolder m_target;
};

TEST_F(TFolderBatchObserved, ReportsEveryFolderInOrderWithItsOutcome) {
    const std::string t = m_target.Path();
    ASSERT_EQ(mkdir((t + "/1").c_str(), 0777), 0);
    MakeFile(t + "/2");
    TRecorder recorder;
    const TBatchSummary summary = CreateFolderBatch(Nested(t, "", 2, "c", 2), &recorder);
    const std::vector<TSeen> expected = {
        {t + "/1", false, TFolderOutcome::AlreadyPresent, 0},
        {t + "/1/c1", true, TFolderOutcome::Created, 0},
        {t + "/1/c2", true, TFolderOutcome::Created, 0},
        {t + "/2", false, TFolderOutcome::Failed, EEXIST},
        {t + "/2/c1", true, TFolderOutcome::Failed, ENOTDIR},
        {t + "/2/c2", true, TFolderOutcome::Failed, ENOTDIR},
    };
    EXPECT_EQ(recorder.Seen, expected);
    EXPECT_EQ(summary.Attempted, 6);
    EXPECT_EQ(summary.Failed, 3);
    EXPECT_EQ(summary.Stop, TRunStop::None);
}

// A dry run lists exactly the folders the batch then makes, in its order.
TEST_F(TFolderBatchObserved, ListingTouchesNothingAndMatchesTheBatch) {
    for (const int children : {3, 20}) {
        SCOPED_TRACE(children);
        const TScratchFolder target;
        const TCreationRequest request = Nested(target.Path() + "/", "p", 4, "c", children);
        const std::vector<std::string> listed = Listed(request, TBatchOrder::Creation);
        EXPECT_TRUE(ListTree(target.Path()).empty());
        TRecorder recorder;
        CreateFolderBatch(request, &recorder);
        EXPECT_EQ(recorder.Paths(), listed);
        EXPECT_EQ(ListTree(target.Path()), TreeOf(target.Path(), listed));
        EXPECT_EQ(listed.front(), target.Path() + "/p1");

        // Backwards, which puts each parent after its children.
        EXPECT_EQ(Listed(request, TBatchOrder::Removal),
                  std::vector<std::string>(listed.rbegin(), listed.rend()));
    }
}

// The observer and its stop change nothing about how a folder is made.
TEST_F(TFolderBatchObserved, StopsRightAfterTheFolderThatAskedAndSummaryAgrees) {
    for (const std::size_t stopAfter : {1u, 5u, 7u, 22u}) {
        SCOPED_TRACE(stopAfter);
        const TScratchFolder target;
        TRecorder recorder(stopAfter);
        const TBatchSummary summary =
            CreateFolderBatch(Nested(target.Path(), "", 3, "", 20), &recorder);
        EXPECT_EQ(summary.Stop, TRunStop::Observer);
        EXPECT_EQ(recorder.Seen.size(), stopAfter);
        EXPECT_EQ(summary.Attempted, static_cast<std::int64_t>(stopAfter));
        EXPECT_EQ(summary.Created, static_cast<std::int64_t>(stopAfter));
        EXPECT_EQ(ListTree(target.Path()), TreeOf(target.Path(), recorder.Paths()));
    }
    TRecorder stopsAtLast(3);
    EXPECT_EQ(CreateFolderBatch(Flat(m_target.Path(), "", 3), &stopsAtLast).Stop,
              TRunStop::Observer);
    const TScratchFolder other;
    EXPECT_EQ(CreateFolderBatch(Flat(other.Path(), "", 3)).Stop, TRunStop::None);
}

// Without an observer a refused parent's children cost nothing; with one, each
// is reported, and the counts are the same.
TEST_F(TFolderBatchObserved, RefusedNamesAreReportedOneByOne) {
    const TCreationRequest request = Nested(m_target.Path(), "a/", 2, "c", 3);
    TRecorder recorder;
    const TBatchSummary observed = CreateFolderBatch(request, &recorder);
    const TBatchSummary bare = CreateFolderBatch(request);
    ASSERT_EQ(recorder.Seen.size(), 8u);
    for (const TSeen& seen : recorder.Seen) {
        EXPECT_EQ(seen.Outcome, TFolderOutcome::Failed);
        EXPECT_EQ(seen.Error, EINVAL);
    }
    EXPECT_EQ(recorder.Seen[1].Path, m_target.Path() + "/a/1/c1");
    EXPECT_EQ(observed.Attempted, bare.Attempted);
    EXPECT_EQ(observed.Failed, bare.Failed);
    EXPECT_EQ(observed.FirstFailurePath, bare.FirstFailurePath);
    EXPECT_TRUE(ListTree(m_target.Path()).empty());
}

// Removal of few children and of many, which a parent's entries could list.
class TFolderBatchRemoval : public testing::TestWithParam<int> {
  protected:
    TCreationRequest Request() const { return Nested(m_target.Path(), "p", 3, "c", GetParam()); }
    std::string Child(int parent, int child) const {
        return m_target /
               ("p" + std::to_string(parent) + "/" + NumberedName("c", child, GetParam(), ""));
    }
    TScratchFolder m_target;
};

TEST_P(TFolderBatchRemoval, UndoesTheBatchAndThenFindsNothing) {
    const std::int64_t folders = 3 * (1 + GetParam());
    MakeFile(m_target / "unrelated");
    ASSERT_EQ(CreateFolderBatch(Request()).Created, folders);
    TRecorder recorder;
    const TBatchSummary removed = RemoveFolderBatch(Request(), &recorder);
    EXPECT_EQ(removed.Removed, folders);
    EXPECT_EQ(removed.Failed, 0);
    EXPECT_EQ(recorder.Paths(), Listed(Request(), TBatchOrder::Removal));
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"unrelated"}));

    const TBatchSummary again = RemoveFolderBatch(Request());
    EXPECT_EQ(again.AlreadyAbsent, folders);
    EXPECT_EQ(again.Attempted, folders);
}

// Only empty folders go: a folder holding a file, or a folder not of the
// batch, stays with its parent; a link is never followed or removed, and a
// file in a folder's place is not the batch's.
TEST_P(TFolderBatchRemoval, KeepsWhatHoldsAnythingAndWhatIsNoFolder) {
    ASSERT_EQ(CreateFolderBatch(Request()).Failed, 0);
    MakeFile(Child(1, 2) + "/keep");
    ASSERT_EQ(mkdir((m_target / "p2/mine").c_str(), 0777), 0);
    ASSERT_EQ(rmdir(Child(3, 1).c_str()), 0);
    ASSERT_EQ(mkdir((m_target / "elsewhere").c_str(), 0777), 0);
    ASSERT_EQ(symlink("../elsewhere", Child(3, 1).c_str()), 0);
    ASSERT_EQ(rmdir(Child(3, 2).c_str()), 0);
    MakeFile(Child(3, 2));

    TRecorder recorder;
    const TBatchSummary summary = RemoveFolderBatch(Request(), &recorder);
    const std::string c12 = NumberedName("c", 2, GetParam(), "");
    const std::string c31 = NumberedName("c", 1, GetParam(), "");
    const std::string c32 = NumberedName("c", 2, GetParam(), "");
    EXPECT_EQ(ListTree(m_target.Path()),
              (TTree{"elsewhere/", "p1/", "p1/" + c12 + "/", "p1/" + c12 + "/keep", "p2/",
                     "p2/mine/", "p3/", "p3/" + c31 + "@", "p3/" + c32}));
    std::vector<TSeen> failed;
    std::copy_if(recorder.Seen.begin(), recorder.Seen.end(), std::back_inserter(failed),
                 [](const TSeen& seen) { return seen.Outcome == TFolderOutcome::Failed; });
    const std::vector<TSeen> expected = {
        {Child(3, 1), true, TFolderOutcome::Failed, ENOTDIR},
        {m_target / "p3", false, TFolderOutcome::Failed, ENOTEMPTY},
        {m_target / "p2", false, TFolderOutcome::Failed, ENOTEMPTY},
        {Child(1, 2), true, TFolderOutcome::Failed, ENOTEMPTY},
        {m_target / "p1", false, TFolderOutcome::Failed, ENOTEMPTY},
    };
    EXPECT_EQ(failed, expected);
    EXPECT_EQ(summary.Failed, 5);
    EXPECT_EQ(summary.AlreadyAbsent, 1);  // the file in c2's place under p3
    EXPECT_EQ(summary.FirstFailurePath, Child(3, 1));
    EXPECT_EQ(summary.FirstFailureError, ENOTDIR);
}

// A link in a parent's place is never gone through: the empty folders it leads
// to are not the batch's and stay; the link stays too, and is reported.
TEST_P(TFolderBatchRemoval, NeverGoesThroughALinkInAParentsPlace) {
    ASSERT_EQ(CreateFolderBatch(Request()).Failed, 0);
    const std::string victim = m_target / "victim";
    ASSERT_EQ(rename((m_target / "p2").c_str(), victim.c_str()), 0);
    ASSERT_EQ(symlink("victim", (m_target / "p2").c_str()), 0);

    TRecorder recorder;
    const TBatchSummary summary = RemoveFolderBatch(Request(), &recorder);
    TTree expected{"p2@", "victim/"};
    for (int j = 1; j <= GetParam(); ++j)
        expected.push_back("victim/" + NumberedName("c", j, GetParam(), "") + "/");
    EXPECT_EQ(ListTree(m_target.Path()), expected);
    EXPECT_EQ(summary.Removed, 2 * (1 + GetParam()));
    EXPECT_EQ(summary.AlreadyAbsent, GetParam());
    EXPECT_EQ(summary.Failed, 1);
    EXPECT_EQ(summary.FirstFailurePath, m_target / "p2");
    EXPECT_EQ(summary.FirstFailureError, ENOTDIR);
}

INSTANTIATE_TEST_SUITE_P(ChildCounts, TFolderBatchRemoval, testing::Values(3, 16));

}  // namespace
