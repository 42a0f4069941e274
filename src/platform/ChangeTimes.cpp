// SPDX-License-Identifier: MIT
#include "platform/ChangeTimes.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/vfs.h>

namespace platform {

namespace {

#ifdef F2FS_SUPER_MAGIC
constexpr long F2fsMagic = F2FS_SUPER_MAGIC;
#else
constexpr long F2fsMagic = 0xF2F52010;
#endif

bool trustedType(long type)
{
    // EXT4_SUPER_MAGIC is ext2's and ext3's too; their times show writes the same way.
    return type == EXT4_SUPER_MAGIC || type == XFS_SUPER_MAGIC || type == BTRFS_SUPER_MAGIC ||
           type == F2fsMagic || type == TMPFS_MAGIC;
}

} // namespace

bool trustsChangeTimes(int fd)
{
    struct statfs info = {};
    return ::fstatfs(fd, &info) == 0 && trustedType(static_cast<long>(info.f_type));
}

bool trustsChangeTimes(const char* path)
{
    struct statfs info = {};
    return ::statfs(path, &info) == 0 && trustedType(static_cast<long>(info.f_type));
}

} // namespace platform
