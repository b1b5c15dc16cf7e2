#pragma once

#include <unistd.h>

namespace kazeruno {

// Owns one open file descriptor and closes it on destruction.
class TUniqueFd {
  public:
    explicit TUniqueFd(int fd = -1) : m_fd(fd) {}
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;
    TUniqueFd(TUniqueFd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    TUniqueFd& operator=(TUniqueFd&& other) noexcept {
        if (this != &other) {
            Reset();
            m_fd = other.m_fd;
            other.m_fd = -1;
        }
        return *this;
    }
    ~TUniqueFd() { Reset(); }

    // The descriptor, or -1.
    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

    // Closes now and reports close's result (0, or -1 with errno set).
    int Reset() {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 ? ::close(fd) : 0;
    }

  private:
    int m_fd;
};

}  // namespace kazeruno
