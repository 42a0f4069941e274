// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileStamp.h"
#include "staging/WrittenFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace staging {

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

} // namespace staging
