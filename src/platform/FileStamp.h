// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <cstdint>
#include <ctime>

namespace platform {

/// A time in nanoseconds since the epoch; fits for centuries.
inline std::int64_t nanosecondsOf(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

/// Which file a name held, and how it stood, at one look: enough to tell afterwards whether
/// another program replaced or rewrote it meanwhile (it cannot tell a rewrite that keeps the
/// size and puts the old modification time back; nothing that only looks can).
struct FileStamp
{
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified = {};
    timespec Changed = {};

    static FileStamp of(const struct stat& file)
    {
        return {file.st_dev, file.st_ino, file.st_size, file.st_mtim, file.st_ctim};
    }

    /// The same file with the same content as far as a look can tell: device, inode, size and
    /// modification time. The change time is left out: making a hard link changes it.
    bool sameContentAs(const FileStamp& other) const
    {
        return Device == other.Device && Inode == other.Inode && Size == other.Size &&
               Modified.tv_sec == other.Modified.tv_sec &&
               Modified.tv_nsec == other.Modified.tv_nsec;
    }
    bool sameChangeTimeAs(const FileStamp& other) const
    {
        return Changed.tv_sec == other.Changed.tv_sec && Changed.tv_nsec == other.Changed.tv_nsec;
    }
};

} // namespace platform
