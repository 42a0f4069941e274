// SPDX-License-Identifier: MIT
#pragma once

#include "install/WrittenFile.h"
#include "platform/FileStamp.h"
#include "platform/HostEntry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace install {

struct InstallInput;

/// A target as the plan found it: whether a file was there (a link followed), and how it stood.
struct SeenTarget
{
    bool Present = false;
    platform::FileStamp Stamp;
};

/// One copy of the run: source over target, both wizard paths and the host files they name.
struct PlannedCopy
{
    std::string Source;
    std::filesystem::path HostSource;
    std::uint64_t Size = 0;
    WrittenFile File;
    /// No copy: the target is taken away, with the same roll-back as a replaced file (an undo
    /// removing what its run created). Source and size are then unused.
    bool Remove = false;
    /// The new content itself (a car list, a texture list) instead of a source file; the size
    /// is its length.
    std::optional<std::string> Content;
    /// The target as the plan read or looked at it. The commit checks first that it is still
    /// so (another program may have changed it meanwhile); none: not checked.
    std::optional<SeenTarget> Seen;
};

/// The plan's refusal of anything but a regular file (or a folder where one is meant) at a
/// target, a record file or a package file: "Cannot install "<path>": it is not a regular file
/// (a named pipe)".
std::string notRegularProblem(std::string_view wizardPath, platform::EntryKind kind);

/// Whether the plan refuses what it found at a file's place: a named pipe, a socket, a device
/// or another kind that is neither file nor folder. A look that failed (errno set) is not
/// refused here: the step that reads or writes the file reports it.
bool refusedKind(platform::EntryKind kind, int lookError);

/// Looks at a target (following links) for the plan: answers a problem line for a kind the
/// plan refuses, and otherwise notes what was there.
std::optional<std::string> lookAtTarget(std::string_view wizardPath,
                                        const std::filesystem::path& host, SeenTarget& seen);

/// The run worked out before anything is written: the folders to ensure and the copies, each
/// in the run's order, with every later copy to a target already folded into the earlier slot.
struct InstallPlan
{
    std::vector<std::string> Folders;
    std::vector<PlannedCopy> Copies;
    std::vector<std::string> TextureList;
    /// Names refused before any writing, one line each; the run must not go on when any.
    std::vector<std::string> Problems;
};

/// Walks the run's steps over the file system as it is now.
InstallPlan planInstallation(const platform::FileSystem& fileSystem, const InstallInput& input);

} // namespace install
