#pragma once

#include <memory>
#include <string>

namespace kazeruno {

// What one timed run creates: Parents folders, each with Children folders (none when 0).
struct TWorkload {
    const char* Name;
    int Parents;
    int Children;
    long long Folders() const { return static_cast<long long>(Parents) * (1 + Children); }
};

// One way of creating a workload's folders. Prepare does the untimed set-up
// for a target folder; Run does the timed work and may be called again on a
// tree that already exists.
class TContender {
  public:
    virtual ~TContender() = default;
    virtual const char* Name() const = 0;
    virtual void Prepare(const TWorkload& workload, const std::string& target) = 0;
    virtual void Run() = 0;
};

// CreateFolderBatch, the code under test.
std::unique_ptr<TContender> MakeBatchContender();

// A bare C-style mkdirat loop over the same names, order and nesting, names made beforehand.
std::unique_ptr<TContender> MakeBareMkdiratContender();

// coreutils mkdir given the same paths, in the same order, through xargs.
std::unique_ptr<TContender> MakeCoreutilsContender(const std::string& scratchFolder);

// The kazeruno-batch process at executable for the same batch; with a progress
// line drawn (into /dev/null) when progress, with --no-progress otherwise.
// Counts up to 9999 only, as the command takes.
std::unique_ptr<TContender> MakeCommandContender(const std::string& executable, bool progress);

// What a terminal user types today: bash's brace expansion naming every path
// for `mkdir -p`, in the target folder (through xargs, past the argument limit).
std::unique_ptr<TContender> MakeBraceMkdirContender();

}  // namespace kazeruno
