// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

/// Whether the file system of an opened file or folder (or of a path) shows every write in the
/// change time as soon as it is made: ext4, xfs, btrfs, f2fs and tmpfs. On FAT, exFAT, NTFS,
/// FUSE, overlay and network file systems the times are kept elsewhere, coarse, cached or set
/// by hand (a FUSE mount shows the change time a link made only once its cached attributes
/// expire), so a look at them tells nothing sure.
bool trustsChangeTimes(int fd);
bool trustsChangeTimes(const char* path);

} // namespace platform
