#include "core/folder_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch_requests.h"
#include "core/numbered_name.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

namespace {

using TTree = std::vector<std::string>;

// The summary's counts and first failure, compared as one.
void ExpectSummary(const TBatchSummary& s, std::int64_t attempted, std::int64_t created,
                   std::int64_t present, std::int64_t failed, const std::string& failurePath = "",
                   int failureError = 0) {
    EXPECT_EQ(s.Attempted, attempted);
    EXPECT_EQ(s.Created, created);
    EXPECT_EQ(s.AlreadyPresent, present);
    EXPECT_EQ(s.Failed, failed);
    EXPECT_EQ(s.FirstFailurePath, failurePath);
    EXPECT_EQ(s.FirstFailureError, failureError);
}

// The path-based model the batch is measured against: one mkdir of the last
// component of path, a folder already there counted as present. On Failed,
// error (when given) receives the errno.
TFolderOutcome TryCreateFolder(const std::string& path, int* error = nullptr) {
    int failure = EINVAL;  // a NUL would cut the path short and create some other folder
    if (path.find('\0') == std::string::npos) {
        if (mkdir(path.c_str(), 0777) == 0)
            return TFolderOutcome::Created;
        failure = errno;
        struct stat entry;
        if (failure == EEXIST && stat(path.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode))
            return TFolderOutcome::AlreadyPresent;
    }
    if (error != nullptr)
        *error = failure;
    return TFolderOutcome::Failed;
}

class TFolderBatch : public testing::Test {
  protected:
    TScratchFolder m_target;
};

TEST_F(TFolderBatch, CreatesExactlyTheNumberedFolders) {
    ExpectSummary(CreateFolderBatch(Flat(m_target.Path(), "", 3)), 3, 3, 0, 0);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"1/", "2/", "3/"}));
}

TEST_F(TFolderBatch, NamesAreTheTextsUnchanged) {
    ExpectSummary(CreateFolderBatch(Flat(m_target.Path(), "バックアップ ", 2, "_Ａ.")), 2, 2, 0, 0);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"バックアップ 1_Ａ./", "バックアップ 2_Ａ./"}));
}

TEST_F(TFolderBatch, ChildrenAreNumberedWithinEachParent) {
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "P", 2, "C", 10)), 22, 22, 0, 0);
    TTree expected;
    for (const std::string parent : {"P1", "P2"}) {
        expected.push_back(parent + "/");
        for (const std::string child :
             {"C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08", "C09", "C10"}) {
            expected.push_back(parent + "/" + child + "/");
        }
    }
    EXPECT_EQ(ListTree(m_target.Path()), expected);
}

TEST_F(TFolderBatch, NothingBelowACountOfOne) {
    for (int count : {0, -1}) {
        ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "P", count, "C", 3)), 0, 0, 0, 0);
    }
    EXPECT_TRUE(ListTree(m_target.Path()).empty());
}

TEST_F(TFolderBatch, ChildrenOnlyWhenAskedAndCounted) {
    TCreationRequest request = Nested(m_target.Path(), "A", 1, "C", 2);
    request.WithChildren = false;
    ExpectSummary(CreateFolderBatch(request), 1, 1, 0, 0);
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "B", 1, "C", 0)), 1, 1, 0, 0);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"A1/", "B1/"}));
}

TEST_F(TFolderBatch, TargetEndingInSeparatorTakesTheFoldersDirectly) {
    ExpectSummary(CreateFolderBatch(Flat(m_target.Path() + "/", "x", 2)), 2, 2, 0, 0);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"x1/", "x2/"}));
    // A failure there is reported with one separator, as the root "/" would be.
    const TBatchSummary refused = CreateFolderBatch(Flat(m_target.Path() + "/", "x/", 1));
    EXPECT_EQ(refused.FirstFailurePath, m_target.Path() + "/x/1");
}

TEST_F(TFolderBatch, RerunCreatesNothingAndReportsNoFailure) {
    const TCreationRequest request = Nested(m_target.Path(), "P", 3, "C", 4);
    ExpectSummary(CreateFolderBatch(request), 15, 15, 0, 0);
    const TTree first = ListTree(m_target.Path());
    ExpectSummary(CreateFolderBatch(request), 15, 0, 15, 0);
    EXPECT_EQ(ListTree(m_target.Path()), first);
}

TEST_F(TFolderBatch, ExistingParentStillGetsItsMissingChildren) {
    ASSERT_EQ(mkdir((m_target / "2").c_str(), 0777), 0);
    ASSERT_EQ(mkdir((m_target / "2/2").c_str(), 0777), 0);
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "", 2, "", 3)), 8, 6, 2, 0);
    EXPECT_EQ(ListTree(m_target.Path()),
              (TTree{"1/", "1/1/", "1/2/", "1/3/", "2/", "2/1/", "2/2/", "2/3/"}));
}

// Parent 1, its children, then parent 2: the first failure met is a child of 1, not parent 2.
TEST_F(TFolderBatch, EachParentIsFollowedByItsChildren) {
    ASSERT_EQ(mkdir((m_target / "1").c_str(), 0777), 0);
    MakeFile(m_target / "1/3");
    MakeFile(m_target / "2");
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "", 2, "", 3)), 8, 2, 1, 5,
                  m_target / "1/3", EEXIST);
}

TEST_F(TFolderBatch, FileInPlaceOfAParentFailsItAndItsChildrenOnly) {
    MakeFile(m_target / "p2");
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "p", 3, "c", 2)), 9, 6, 0, 3,
                  m_target / "p2", EEXIST);
    EXPECT_EQ(ListTree(m_target.Path()),
              (TTree{"p1/", "p1/c1/", "p1/c2/", "p2", "p3/", "p3/c1/", "p3/c2/"}));
}

TEST_F(TFolderBatch, FileInPlaceOfAChildFailsThatChildOnly) {
    ASSERT_EQ(mkdir((m_target / "1").c_str(), 0777), 0);
    MakeFile(m_target / "1/2");
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "", 1, "", 3)), 4, 2, 1, 1,
                  m_target / "1/2", EEXIST);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"1/", "1/1/", "1/2", "1/3/"}));
}

// Children go only inside their parent: a link in a parent's place, even to a
// folder, fails with its children; with no children to make, a link to a
// folder is a folder there.
TEST_F(TFolderBatch, ParentThatIsALinkFailsWithItsChildren) {
    ASSERT_EQ(mkdir((m_target / "real").c_str(), 0777), 0);
    ASSERT_EQ(symlink("real", (m_target / "1").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (m_target / "2").c_str()), 0);
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "", 2, "c", 2)), 6, 0, 0, 6,
                  m_target / "1", EEXIST);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"1@", "2@", "real/"}));
    ExpectSummary(CreateFolderBatch(Flat(m_target.Path(), "", 1)), 1, 0, 1, 0);
}

// Such names are found before the batch, from the target's own limit; the
// batch itself still skips them should a caller not ask.
TEST_F(TFolderBatch, NameOverTheFileSystemLimitIsSkippedWithItsChildren) {
    const std::string longPrefix(254, 'a');  // 256 bytes with the number
    const TCreationRequest longParents = Nested(m_target.Path(), longPrefix, 10, "c", 2);
    EXPECT_EQ(FirstNameTooLong(longParents), m_target / (longPrefix + "01"));
    ExpectSummary(CreateFolderBatch(longParents), 30, 0, 0, 30, m_target / (longPrefix + "01"),
                  ENAMETOOLONG);
    EXPECT_TRUE(ListTree(m_target.Path()).empty());

    const std::string longChild(253, 'c');  // 255 bytes: the limit itself still works
    const TCreationRequest atLimit = Nested(m_target.Path(), "p", 1, longChild, 10);
    EXPECT_EQ(FirstNameTooLong(atLimit), "");
    ExpectSummary(CreateFolderBatch(atLimit), 11, 11, 0, 0);
    const TCreationRequest longChildren = Nested(m_target.Path(), "q", 2, longChild + "c", 10);
    EXPECT_EQ(FirstNameTooLong(longChildren), m_target / ("q1/" + longChild + "c01"));
    ExpectSummary(CreateFolderBatch(longChildren), 22, 2, 0, 20,
                  m_target / ("q1/" + longChild + "c01"), ENAMETOOLONG);
    // The last number is the widest: 9 fits where 10 does not.
    EXPECT_EQ(FirstNameTooLong(Flat(m_target.Path(), std::string(254, 'n'), 9)), "");
    EXPECT_EQ(FirstNameTooLong(Flat(m_target.Path(), std::string(254, 'n'), 10)),
              m_target / (std::string(254, 'n') + "01"));
}

// A "/" in a name would nest the folder elsewhere; it is refused like a bad name.
TEST_F(TFolderBatch, NameWithSeparatorOrNulIsRefused) {
    ASSERT_EQ(mkdir((m_target / "a").c_str(), 0777), 0);
    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "a/b", 2, "c", 3)), 8, 0, 0, 8,
                  m_target / "a/b1", EINVAL);
    ExpectSummary(CreateFolderBatch(Flat(m_target.Path(), "x", 2, std::string("\0y", 2))), 2, 0, 0,
                  2, m_target / std::string("x1\0y", 4), EINVAL);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"a/"}));

    ExpectSummary(CreateFolderBatch(Nested(m_target.Path(), "p", 2, "../c", 2)), 6, 2, 0, 4,
                  m_target / "p1/../c1", EINVAL);
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"a/", "p1/", "p2/"}));
}

// A target that cannot be opened fails the first folder and ends the batch
// there: every other folder would fail the same way.
TEST_F(TFolderBatch, TargetThatCannotBeOpenedEndsTheBatchAtOnce) {
    MakeFile(m_target / "file");
    const std::string missing = m_target / "missing";
    const std::string file = m_target / "file";
    for (const auto& [target, error] : {std::pair{missing, ENOENT}, std::pair{file, ENOTDIR}}) {
        SCOPED_TRACE(target);
        const TBatchSummary summary = CreateFolderBatch(Nested(target, "", 2, "", 2));
        ExpectSummary(summary, 1, 0, 0, 1, target + "/1", error);
        EXPECT_EQ(summary.Stop, TRunStop::TargetLost);
        EXPECT_EQ(summary.EndingError, error);
    }
    EXPECT_EQ(ListTree(m_target.Path()), (TTree{"file"}));
}

TEST_F(TFolderBatch, TargetWithNulIsRefused) {
    const std::string target = m_target.Path() + std::string("\0/x", 3);
    ExpectSummary(CreateFolderBatch(Nested(target, "", 2, "", 1)), 4, 0, 0, 4, target + "/1",
                  EINVAL);
    EXPECT_TRUE(ListTree(m_target.Path()).empty());
}

TEST(TryCreateFolder, CreatesOnlyTheLastComponent) {
    TScratchFolder target;
    int error = -1;
    EXPECT_EQ(TryCreateFolder(target / "a", &error), TFolderOutcome::Created);
    EXPECT_EQ(TryCreateFolder(target / "a", &error), TFolderOutcome::AlreadyPresent);
    EXPECT_EQ(error, -1);
    EXPECT_EQ(TryCreateFolder(target / "b/c", &error), TFolderOutcome::Failed);
    EXPECT_EQ(error, ENOENT);
    MakeFile(target / "f");
    EXPECT_EQ(TryCreateFolder(target / "f", &error), TFolderOutcome::Failed);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(TryCreateFolder(target / std::string("d\0e", 3), &error), TFolderOutcome::Failed);
    EXPECT_EQ(error, EINVAL);
    EXPECT_EQ(TryCreateFolder(target / "f/g"), TFolderOutcome::Failed);
    EXPECT_EQ(ListTree(target.Path()), (TTree{"a/", "f"}));
}

}  // namespace

// The sizes of one batch: parents, and children in each.
struct TShape {
    int Parents;
    int Children;
};

// Whatever way the batch reaches a folder (through its parent's descriptor,
// or read from its folder's entries in a rerun), the result is that of
// creating every full path in order, but that a link in a parent's place is
// never gone through (it fails with its children): the same tree, counts,
// first failure, and the same report for every folder.
class TFolderBatchAgainstPaths : public testing::TestWithParam<TShape> {
  protected:
    // What each folder's attempt came to, as a path below the target and its outcome.
    using TReports = std::vector<std::string>;

    static std::string Parent(int i) { return NumberedName("", i, GetParam().Parents, ""); }
    static std::string Child(int i, int j) {
        return Parent(i) + "/" + NumberedName("c", j, GetParam().Children, "");
    }
    static TCreationRequest Request(const std::string& target) {
        return Nested(target, "", GetParam().Parents, "c", GetParam().Children);
    }
    static std::string Report(std::string_view path, std::string_view target,
                              TFolderOutcome outcome, int error) {
        return std::string(path.substr(target.size())) + " " +
               std::to_string(static_cast<int>(outcome)) + " " + std::to_string(error);
    }

    // A target with an existing parent holding a file in a child's place, a
    // link to a folder, a dangling link and a file where parents would go.
    static std::string Obstacles(const TScratchFolder& root, const std::string& name) {
        const std::string target = root / name;
        EXPECT_EQ(mkdir(target.c_str(), 0777), 0);
        EXPECT_EQ(mkdir((target + "/" + Parent(2)).c_str(), 0777), 0);
        MakeFile(target + "/" + Child(2, 2));
        EXPECT_EQ(mkdir((target + "/real").c_str(), 0777), 0);
        EXPECT_EQ(symlink("real", (target + "/" + Parent(3)).c_str()), 0);
        EXPECT_EQ(symlink("nowhere", (target + "/" + Parent(4)).c_str()), 0);
        MakeFile(target + "/" + Parent(5));
        return target;
    }

    // What happens to a tree between a batch and its rerun: children replaced
    // by a file, a link to a folder, a dangling link or nothing; folders that
    // look like the batch's names but are not (one digit more, another prefix,
    // a number past the count), beside the parents and the children; and the
    // last parent emptied.
    static void ChangeBetweenRuns(const std::string& target) {
        const TShape shape = GetParam();
        const auto child = [&](int j) { return target + "/" + Child(1, j); };
        const auto replace = [&](int j, auto&& make) {
            if (j <= shape.Children) {
                EXPECT_EQ(rmdir(child(j).c_str()), 0) << child(j);
                make(child(j));
            }
        };
        replace(2, [](const std::string& path) { MakeFile(path); });
        replace(3, [](const std::string& path) { EXPECT_EQ(symlink("../real", path.c_str()), 0); });
        replace(4, [](const std::string& path) { EXPECT_EQ(symlink("nowhere", path.c_str()), 0); });
        replace(5, [](const std::string&) {});
        // Each stands for a name that is no folder: parent 5 a file, child 5 gone.
        const std::string child5 = NumberedName("", 5, shape.Children, "");
        for (const std::string& lookalike :
             {"0" + Parent(5), "x" + Parent(5),
              NumberedName("", shape.Parents + 1, shape.Parents, ""), Parent(1) + "/c0" + child5,
              Parent(1) + "/d" + child5,
              Parent(1) + "/" + NumberedName("c", shape.Children + 1, shape.Children, "")}) {
            EXPECT_EQ(mkdir((target + "/" + lookalike).c_str(), 0777), 0) << lookalike;
        }
        for (int j = 1; j <= shape.Children; ++j)
            EXPECT_EQ(rmdir((target + "/" + Child(shape.Parents, j)).c_str()), 0);
    }

    static TBatchSummary ByFullPaths(const TCreationRequest& request, TReports& reports) {
        TBatchSummary s;
        auto record = [&](const std::string& path, TFolderOutcome outcome, int error) {
            reports.push_back(Report(path, request.TargetFolder, outcome, error));
            ++s.Attempted;
            s.Created += outcome == TFolderOutcome::Created;
            s.AlreadyPresent += outcome == TFolderOutcome::AlreadyPresent;
            if (outcome == TFolderOutcome::Failed && s.Failed++ == 0) {
                s.FirstFailurePath = path;
                s.FirstFailureError = error;
            }
        };
        auto attempt = [&](const std::string& path) {
            int error = 0;
            const TFolderOutcome outcome = TryCreateFolder(path, &error);
            record(path, outcome, error);
        };
        auto child = [&](const std::string& parent, int j) {
            return parent + "/" + NumberedName(request.ChildPrefix, j, request.ChildCount, "");
        };
        for (int i = 1; i <= request.Count; ++i) {
            const std::string parent =
                request.TargetFolder + "/" + NumberedName(request.Prefix, i, request.Count, "");
            struct stat entry;
            if (request.ChildCount > 0 && lstat(parent.c_str(), &entry) == 0 &&
                S_ISLNK(entry.st_mode)) {
                // Never gone through: it fails, and so do its children.
                record(parent, TFolderOutcome::Failed, EEXIST);
                for (int j = 1; j <= request.ChildCount; ++j)
                    record(child(parent, j), TFolderOutcome::Failed, ENOTDIR);
                continue;
            }
            attempt(parent);
            for (int j = 1; j <= request.ChildCount; ++j)
                attempt(child(parent, j));
        }
        return s;
    }

    // Runs the batch in batchTarget and the full paths in pathTarget and
    // expects the same of both; returns the batch's summary.
    static TBatchSummary ExpectSameAsPaths(const std::string& batchTarget,
                                           const std::string& pathTarget) {
        struct TRecorder : TBatchObserver {
            bool OnFolder(const TFolderReport& report) override {
                Reports.push_back(Report(report.Path, Target, report.Outcome, report.Error));
                return true;
            }
            std::string Target;
            TReports Reports;
        } recorder;
        recorder.Target = batchTarget;
        TReports pathReports;
        const TBatchSummary batch = CreateFolderBatch(Request(batchTarget), &recorder);
        const TBatchSummary paths = ByFullPaths(Request(pathTarget), pathReports);
        EXPECT_EQ(ListTree(batchTarget), ListTree(pathTarget));
        ExpectSummary(batch, paths.Attempted, paths.Created, paths.AlreadyPresent, paths.Failed,
                      paths.FirstFailurePath.empty()
                          ? ""
                          : batchTarget + paths.FirstFailurePath.substr(pathTarget.size()),
                      paths.FirstFailureError);
        EXPECT_EQ(recorder.Reports, pathReports);
        return batch;
    }

    TScratchFolder m_root;
};

TEST_P(TFolderBatchAgainstPaths, SameTreeAndSummary) {
    const TBatchSummary batch =
        ExpectSameAsPaths(Obstacles(m_root, "batch"), Obstacles(m_root, "paths"));
    EXPECT_GT(batch.Created, 0);
    EXPECT_GT(batch.Failed, 0);
}

TEST_P(TFolderBatchAgainstPaths, RerunAfterChangesSameTreeAndSummary) {
    const std::string batchTarget = Obstacles(m_root, "batch");
    const std::string pathTarget = Obstacles(m_root, "paths");
    ExpectSameAsPaths(batchTarget, pathTarget);
    ChangeBetweenRuns(batchTarget);
    ChangeBetweenRuns(pathTarget);
    const TBatchSummary rerun = ExpectSameAsPaths(batchTarget, pathTarget);
    EXPECT_GT(rerun.Created, 0);
    EXPECT_GT(rerun.AlreadyPresent, 0);
}

// Only the first name there: the rest is made, not taken as present.
TEST_P(TFolderBatchAgainstPaths, FirstParentAloneExists) {
    const std::string batchTarget = m_root / "batch";
    const std::string pathTarget = m_root / "paths";
    for (const std::string& target : {batchTarget, pathTarget}) {
        ASSERT_EQ(mkdir(target.c_str(), 0777), 0);
        ASSERT_EQ(mkdir((target + "/" + Parent(1)).c_str(), 0777), 0);
    }
    const TBatchSummary batch = ExpectSameAsPaths(batchTarget, pathTarget);
    EXPECT_EQ(batch.AlreadyPresent, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TFolderBatchAgainstPaths,
                         testing::Values(TShape{6, 1}, TShape{6, 3}, TShape{15, 16}, TShape{16, 15},
                                         TShape{16, 16}, TShape{20, 40}),
                         [](const testing::TestParamInfo<TShape>& info) {
                             return std::to_string(info.param.Parents) + "x" +
                                    std::to_string(info.param.Children);
                         });
