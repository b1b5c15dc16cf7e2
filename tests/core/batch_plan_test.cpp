// The look before a batch: what stops it from starting, and the figures of the
// size question, on real targets (a read-only bind mount, a folder of root's
// seen by nobody, tmpfs mounts with and without inode figures).

#include "core/batch_plan.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "batch_requests.h"
#include "core/folder_batch.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_contents.h"
#include "tests/support/nobody.h"
#include "tests/support/scratch_folder.h"

using namespace kazeruno;

namespace {

struct TPlanCase {
    const char* What;
    TCreationRequest Request;
    TBatchAction Action;
    TPlanRefusal Refusal;
    int Error;
    std::string Path;  // the refusal's path, "" when none
};

// The cases that fail, one line each; "" when every case holds.
std::string Mismatches(const std::vector<TPlanCase>& cases) {
    std::string out;
    for (const TPlanCase& c : cases) {
        const TBatchPlan plan = PlanBatch(c.Request, c.Action);
        if (plan.Refusal != c.Refusal || plan.Error != c.Error || plan.Path != c.Path) {
            out += std::string(c.What) + ": refusal " +
                   std::to_string(static_cast<int>(plan.Refusal)) + ", " +
                   (plan.Error != 0 ? std::strerror(plan.Error) : "no error") + ", '" + plan.Path +
                   "'\n";
        }
    }
    return out;
}

constexpr auto kCreate = TBatchAction::Create;
constexpr auto kRemove = TBatchAction::Remove;
constexpr auto kNone = TPlanRefusal::None;
constexpr auto kTarget = TPlanRefusal::Target;

// Targets that will not do, whoever asks, and names too long for the file
// system, the one-child batch included.
TEST(BatchPlan, RefusesWhatCannotStart) {
    const TScratchFolder base;
    MakeFile(base / "file");
    const std::string missing = base / "missing";
    const std::string withNul = base.Path() + std::string("\0x", 2);
    const std::string longName(254, 'a');   // 256 bytes with a two-digit number
    const std::string longChild(255, 'c');  // 256 bytes with the child's one digit
    EXPECT_EQ(Mismatches({
                  {"missing", Flat(missing, "", 3), kCreate, kTarget, ENOENT, missing},
                  {"missing, removal", Flat(missing, "", 3), kRemove, kTarget, ENOENT, missing},
                  {"a file", Flat(base / "file", "", 3), kCreate, kTarget, ENOTDIR, base / "file"},
                  {"a NUL in the path", Flat(withNul, "", 3), kCreate, kTarget, EINVAL, withNul},
                  {"long parents", Flat(base.Path(), longName, 10), kCreate,
                   TPlanRefusal::NameTooLong, ENAMETOOLONG, base / (longName + "01")},
                  {"one long child each", Nested(base.Path(), "p", 2, longChild, 1), kCreate,
                   TPlanRefusal::NameTooLong, ENAMETOOLONG, base / ("p1/" + longChild + "1")},
                  {"names that fit", Nested(base.Path(), std::string(253, 'a'), 10, "", 1), kCreate,
                   kNone, 0, ""},
                  {"no count", Flat(missing, "", 0), kCreate, kNone, 0, ""},
              }),
              "");
    EXPECT_EQ(ListTree(base.Path()), std::vector<std::string>{"file"});
}

// A target that may not be written refuses only a batch with a parent to make
// (or remove) there: the same batch again, or a removal of what is gone, goes.
TEST(BatchPlan, TargetThatMayNotBeWrittenRefusesOnlyWhatItMustTake) {
    TScratchFolder base;
    ASSERT_EQ(chmod(base.Path().c_str(), 0755), 0);
    const std::string held = base / "held";
    ASSERT_EQ(mkdir(held.c_str(), 0755), 0);
    ASSERT_EQ(CreateFolderBatch(Nested(held, "p", 3, "c", 2)).Created, 9);
    MakeFile(held + "/x2");  // no folder in the place of a parent
    const std::vector<TPlanCase> cases = {
        {"all there", Nested(held, "p", 3, "c", 2), kCreate, kNone, 0, ""},
        {"all there, without children", Flat(held, "p", 3), kCreate, kNone, 0, ""},
        {"one parent more", Nested(held, "p", 4, "c", 2), kCreate, kTarget, 0, held},
        {"a file in a parent's place", Flat(held, "x", 2), kCreate, kTarget, 0, held},
        {"removal of what is there", Flat(held, "p", 3), kRemove, kTarget, 0, held},
        {"removal with nothing left", Nested(held, "q", 3, "c", 2), kRemove, kNone, 0, ""},
        {"removal past a file", Flat(held, "x", 2), kRemove, kNone, 0, ""},
    };
    // What refuses: the permission bits for nobody, a read-only bind mount for root.
    const struct {
        const char* Who;
        int Error;
    } ways[] = {{"nobody", EACCES}, {"read-only mount", EROFS}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Who);
        const std::string result = InChild([&] {
            if (way.Error == EACCES) {
                if (geteuid() == 0 && !BecomeNobody())
                    return std::string("could not become nobody");
            } else if (geteuid() != 0 || !PrivateMounts() ||
                       mount(held.c_str(), held.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                       mount(nullptr, held.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                             nullptr) != 0) {
                return std::string("skip");
            }
            std::vector<TPlanCase> expected = cases;
            for (TPlanCase& c : expected)
                c.Error = c.Refusal == kTarget ? way.Error : 0;
            return Mismatches(expected);
        });
        if (result == "skip")
            continue;  // mounting needs root
        EXPECT_EQ(result, "");
    }
}

// The size question's figures: beyond the free entries, and none where the
// file system keeps no inode figures (0 of 0), which must not read as "0 free".
TEST(BatchPlan, SizeQuestionFiguresFollowTheFileSystem) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    TScratchFolder base;
    const std::string result = InChild([&] {
        if (!PrivateMounts())
            return std::string("no mount namespace");
        std::string out;
        for (const char* inodes : {"0", "100"}) {
            const std::string where = base / (std::string("inodes") + inodes);
            if (mkdir(where.c_str(), 0755) != 0 ||
                mount("kazeruno-test", where.c_str(), "tmpfs", 0,
                      (std::string("size=1m,nr_inodes=") + inodes).c_str()) != 0)
                return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            const bool counted = std::string(inodes) != "0";
            const struct {
                TCreationRequest Request;
                TBatchSizeConcern Concern;
            } cases[] = {
                {Flat(where, "", 10), TBatchSizeConcern::None},
                {Flat(where, "", 200),
                 counted ? TBatchSizeConcern::BeyondFreeEntries : TBatchSizeConcern::None},
                {Nested(where, "", 2000, "", 1000),
                 counted ? TBatchSizeConcern::BeyondFreeEntries : TBatchSizeConcern::Large},
            };
            for (const auto& c : cases) {
                const TBatchPlan plan = PlanBatch(c.Request, kCreate);
                if (plan.Refusal != kNone || plan.Size.Concern != c.Concern ||
                    plan.Size.Total != FolderTotal(c.Request))
                    out += std::string("nr_inodes=") + inodes + ", " +
                           std::to_string(FolderTotal(c.Request)) + " folders: concern " +
                           std::to_string(static_cast<int>(plan.Size.Concern)) + "\n";
            }
        }
        return out;
    });
    EXPECT_EQ(result, "");
}

}  // namespace
