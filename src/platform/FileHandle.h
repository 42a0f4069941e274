// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

namespace platform {

/// An open file descriptor that closes itself: every way out of a function closes it once.
class FileHandle final
{
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    FileHandle(FileHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    /// Gives the descriptor up without closing it.
    int release() { return std::exchange(m_fd, -1); }
    /// Closes it now; answers 0 or the errno of a close that failed (a write-back error).
    int close();

private:
    void reset();

    int m_fd = -1;
};

} // namespace platform
