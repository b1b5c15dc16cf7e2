#include "platform/write_all.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

using namespace kazeruno;

namespace {

// A pipe whose far end a thread reads to the end, once told to start.
class TDrainedPipe {
  public:
    TDrainedPipe() {
        EXPECT_EQ(pipe(m_fds), 0);
        m_reader = std::thread([this] {
            while (!m_start)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            char block[4096];
            ssize_t got = 0;
            while ((got = read(m_fds[0], block, sizeof block)) > 0)
                m_read.append(block, static_cast<std::size_t>(got));
        });
    }
    ~TDrainedPipe() {
        Read();
        close(m_fds[0]);
    }
    int WriteEnd() const { return m_fds[1]; }
    void Start() { m_start = true; }
    // Everything read, once the write end is closed.
    const std::string& Read() {
        Start();
        CloseWriteEnd();
        if (m_reader.joinable())
            m_reader.join();
        return m_read;
    }

  private:
    void CloseWriteEnd() {
        if (m_fds[1] >= 0)
            close(m_fds[1]);
        m_fds[1] = -1;
    }

    int m_fds[2] = {-1, -1};
    std::atomic<bool> m_start = false;
    std::string m_read;
    std::thread m_reader;
};

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

// Interrupts a thread with SIGUSR1 (no SA_RESTART) every few milliseconds while it lives.
class TInterrupter {
  public:
    explicit TInterrupter(pthread_t target) {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR1, &action, &m_previous);
        m_thread = std::thread([this, target] {
            while (!m_stop) {
                pthread_kill(target, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~TInterrupter() {
        m_stop = true;
        m_thread.join();
        sigaction(SIGUSR1, &m_previous, nullptr);
    }

  private:
    struct sigaction m_previous {};
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

TEST(WriteAll, WritesEverythingThroughShortWrites) {
    const std::string bytes = Pattern(1 << 20);  // far more than a pipe holds
    TDrainedPipe pipe;
    pipe.Start();
    EXPECT_EQ(WriteAll(pipe.WriteEnd(), bytes), 0);
    EXPECT_EQ(pipe.Read(), bytes);
}

TEST(WriteAll, GoesOnAfterInterruptionsUnlessToldToGiveUp) {
    const std::string bytes = Pattern(1 << 20);
    {
        TDrainedPipe pipe;
        static std::atomic<int> asked;
        static TDrainedPipe* draining;
        asked = 0;
        draining = &pipe;
        int result = -1;
        {
            const TInterrupter interrupter(pthread_self());
            // The reader starts only once an interruption was seen, so that one is.
            result = WriteAll(pipe.WriteEnd(), bytes, [] {
                ++asked;
                draining->Start();
                return false;
            });
        }
        EXPECT_EQ(result, 0);
        EXPECT_GT(asked, 0);
        EXPECT_EQ(pipe.Read(), bytes);
    }
    {
        TDrainedPipe stuck;  // never read while the write goes on
        const TInterrupter interrupter(pthread_self());
        EXPECT_EQ(WriteAll(stuck.WriteEnd(), bytes, [] { return true; }), EINTR);
    }
}

TEST(WriteAll, GivesTheErrnoOfTheFailedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(WriteAll(fds[1], "text"), EPIPE);
    std::signal(SIGPIPE, previous);
    close(fds[1]);
    EXPECT_EQ(WriteAll(-1, "text"), EBADF);
    EXPECT_EQ(WriteAll(-1, ""), 0);  // nothing to write, nothing tried
}

// What thread tid of this process waits for in the kernel ("0" while it runs).
std::string WaitChannel(pid_t tid) {
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/wchan");
    std::string channel;
    std::getline(file, channel);
    return channel;
}

// Whether thread tid sleeps in a write to a full pipe.
bool BlockedInPipeWrite(pid_t tid) {
    const std::string channel = WaitChannel(tid);
    return channel == "pipe_write" || channel == "anon_pipe_write";
}

// Whether signal waits to be delivered to thread tid.
bool SignalPending(pid_t tid, int signal) {
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/status");
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("SigPnd:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    return false;
}

// A reader that takes nothing cuts a write short rather than failing it: one
// signal then is enough to give up, without a second to interrupt the next write.
TEST(WriteAll, AsksToGiveUpAfterAWriteCutShort) {
    const std::string bytes = Pattern(1 << 20);
    TDrainedPipe stuck;  // read only should the write hang
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &previous);
    static std::atomic<int> asked;
    asked = 0;
    std::atomic<bool> returned = false;
    const pthread_t writer = pthread_self();
    const pid_t writerId = gettid();
    auto waitFor = [&](auto condition) {
        while (!returned && !condition())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    std::thread signaller([&] {
        waitFor([&] { return BlockedInPipeWrite(writerId); });
        pthread_kill(writer, SIGUSR1);
        // Only a hang is caught here: once the signal is handled and the writer
        // sleeps in a write again, it did not give up; let that write through.
        waitFor([&] { return !SignalPending(writerId, SIGUSR1) && BlockedInPipeWrite(writerId); });
        stuck.Start();
    });
    const int result = WriteAll(stuck.WriteEnd(), bytes, [] {
        ++asked;
        return true;
    });
    returned = true;
    signaller.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(result, EINTR);
    EXPECT_EQ(asked, 1);
}

}  // namespace
