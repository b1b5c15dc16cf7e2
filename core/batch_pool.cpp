#include "core/batch_pool.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/unique_fd.h"

namespace kazeruno {

// The kernel takes a folder's lock for each folder made in it, so folders in
// one parent go one at a time whatever the threads: the unit of work is a
// parent with its children. Workers hold each parent's reports until the ones
// before it are told, which keeps what the user sees in the serial order, and
// take no parent more than jobs ahead of the oldest one not yet told, which
// keeps memory flat.

namespace {

// One folder's report, its path kept in the parent's shared text.
struct THeldReport {
    std::size_t PathEnd;
    bool IsChild;
    TFolderOutcome Outcome;
    int Error;
    bool SharedCause;
};

// One parent taken by a worker: its reports and its summary.
struct TParentSlot {
    std::string Paths;
    std::vector<THeldReport> Reports;
    TBatchSummary Summary;
    bool Done = false;  // run, and waiting to be told
};

// Holds a parent's reports (when someone is to hear them) and stops its walk
// once the pool stops.
class TParentHolder : public TBatchObserver {
  public:
    TParentHolder(std::atomic<bool>& stop, const TBatchObserver* outer, TParentSlot& slot)
        : m_stop(stop), m_outer(outer), m_slot(slot) {}

    bool OnFolder(const TFolderReport& report) override {
        if (m_outer != nullptr) {
            m_slot.Paths.append(report.Path);
            m_slot.Reports.push_back({m_slot.Paths.size(), report.IsChild, report.Outcome,
                                      report.Error, report.SharedCause});
        }
        if (m_stop.load(std::memory_order_relaxed))
            return false;
        if (m_outer != nullptr && !m_outer->MayGoOn()) {
            m_stop.store(true, std::memory_order_relaxed);
            return false;
        }
        return true;
    }

  private:
    std::atomic<bool>& m_stop;
    const TBatchObserver* const m_outer;
    TParentSlot& m_slot;
};

// Adds part, the summary of the parent after those in total, to total.
void AddInOrder(TBatchSummary& total, const TBatchSummary& part) {
    total.Attempted += part.Attempted;
    total.Created += part.Created;
    total.AlreadyPresent += part.AlreadyPresent;
    total.Removed += part.Removed;
    total.AlreadyAbsent += part.AlreadyAbsent;
    if (total.Failed == 0 && part.Failed > 0) {
        total.FirstFailurePath = part.FirstFailurePath;
        total.FirstFailureError = part.FirstFailureError;
    }
    total.Failed += part.Failed;
    // A parent cut short by the pool says Observer; the cause is another's.
    if (total.Stop == TRunStop::None && part.Stop != TRunStop::Observer) {
        total.Stop = part.Stop;
        total.EndingError = part.EndingError;
    }
}

class TPool {
  public:
    TPool(const TCreationRequest& request, TBatchOrder order, int jobs, int targetFd,
          TBatchObserver* observer)
        : m_request(request),
          m_order(order),
          m_window(jobs),
          m_targetFd(targetFd),
          m_observer(observer),
          m_slots(static_cast<std::size_t>(jobs)) {}

    TBatchSummary Run() {
        std::vector<std::jthread> workers;
        // The workers leave the stopping signals to the calling thread, so that
        // no folder call of theirs is interrupted.
        sigset_t stopping, previous;
        sigemptyset(&stopping);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&stopping, signal);
        pthread_sigmask(SIG_BLOCK, &stopping, &previous);
        try {
            for (std::int64_t k = 0; k < m_window; ++k)
                workers.emplace_back([this] { Work(); });
        } catch (const std::exception&) {
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        // Fewer workers do the same batch, only slower.
        if (workers.empty())
            return RunBatchPart(m_request, m_order, m_targetFd, 1, m_request.Count, m_observer);
        TBatchSummary total = Tell();
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        return total;
    }

  private:
    TParentSlot& SlotOf(std::int64_t position) {
        return m_slots[static_cast<std::size_t>((position - 1) % m_window)];
    }

    void Work() {
        for (;;) {
            std::int64_t position = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] {
                    return m_stop || m_nextToTake > m_request.Count ||
                           m_nextToTake < m_nextToTell + m_window;
                });
                if (m_stop || m_nextToTake > m_request.Count)
                    return;
                position = m_nextToTake++;
            }
            // The slot's last parent has been told: nobody else touches it now.
            TParentSlot& slot = SlotOf(position);
            slot.Paths.clear();
            slot.Reports.clear();
            TParentHolder holder(m_stop, m_observer, slot);
            slot.Summary =
                RunBatchPart(m_request, m_order, m_targetFd, position, position, &holder);
            {
                const std::lock_guard lock(m_mutex);
                slot.Done = true;
                if (slot.Summary.Stop != TRunStop::None && slot.Summary.Stop != TRunStop::Observer)
                    m_stop = true;
            }
            m_changed.notify_all();
        }
    }

    // Tells the observer of each parent in the batch's order, as it is done,
    // and adds up their summaries.
    TBatchSummary Tell() {
        TBatchSummary total;
        bool cutShort = false;
        for (std::int64_t position = 1;; ++position) {
            TParentSlot& slot = SlotOf(position);
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] {
                    return slot.Done ||
                           (position >= m_nextToTake && (m_stop || m_nextToTake > m_request.Count));
                });
                if (!slot.Done)
                    break;  // never taken, and none will be
            }
            if (m_observer != nullptr && !TellParent(slot)) {
                const std::lock_guard lock(m_mutex);
                m_stop = true;
                cutShort = true;
            }
            cutShort = cutShort || slot.Summary.Stop == TRunStop::Observer;
            AddInOrder(total, slot.Summary);
            {
                const std::lock_guard lock(m_mutex);
                slot.Done = false;
                m_nextToTell = position + 1;
            }
            m_changed.notify_all();
        }
        if (total.Stop == TRunStop::None && cutShort)
            total.Stop = TRunStop::Observer;
        return total;
    }

    // Every report of slot to the observer; false when it said to stop.
    bool TellParent(const TParentSlot& slot) {
        bool goesOn = true;
        std::size_t start = 0;
        for (const THeldReport& held : slot.Reports) {
            const std::string_view path(slot.Paths.data() + start, held.PathEnd - start);
            start = held.PathEnd;
            // Folders made are told even after a stop: what the user sees is what exists.
            goesOn = m_observer->OnFolder(
                         {path, held.IsChild, held.Outcome, held.Error, held.SharedCause}) &&
                     goesOn;
        }
        return goesOn;
    }

    const TCreationRequest& m_request;
    const TBatchOrder m_order;
    const std::int64_t m_window;  // parents in flight or held, at most
    const int m_targetFd;
    TBatchObserver* const m_observer;
    std::vector<TParentSlot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_nextToTake = 1;  // guarded by m_mutex, like Done and the two below
    std::int64_t m_nextToTell = 1;
    std::atomic<bool> m_stop = false;  // written under m_mutex, read anywhere
};

}  // namespace

TBatchSummary PooledFolderBatch(const TCreationRequest& request, TBatchOrder order, int jobs,
                                TBatchObserver* observer) noexcept {
    const bool removal = order == TBatchOrder::Removal;
    const bool withChildren = request.WithChildren && request.ChildCount > 0;
    // A NUL would cut the target's path short: the serial batch refuses it.
    const bool targetUsable = request.TargetFolder.find('\0') == std::string::npos;
    if (jobs > 1 && withChildren && request.Count > 1 && targetUsable) {
        // The target is the folder the user named: a link to it is followed.
        const TUniqueFd target(
            openat(AT_FDCWD, request.TargetFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (target) {
            const int workers = static_cast<int>(std::min<std::int64_t>(jobs, request.Count));
            return TPool(request, order, workers, target.Get(), observer).Run();
        }
    }
    return removal ? RemoveFolderBatch(request, observer) : CreateFolderBatch(request, observer);
}

}  // namespace kazeruno
