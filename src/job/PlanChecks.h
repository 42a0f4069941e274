// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace staging {
struct InstallPlan;
}

namespace platform {
class FileSystem;
}

namespace job {

/// What the run would meet while it makes its folders and stages its files, as far as it can
/// be seen without writing: a folder where a file goes, a file where a folder goes, a folder
/// that is not there and is not made, one whose parent is neither there nor made first, one
/// that cannot be written, a target that is a named pipe, a socket or a device (the sources
/// are the plan's own to open). One line each, as the run words them; none when the plan can be
/// staged. The run, the dry run and the check of a plan all ask this, so that what one refuses the
/// others refuse.
std::vector<std::string> stagingProblems(const platform::FileSystem& fileSystem,
                                         const staging::InstallPlan& plan);

/// Why the run could not number its undo record in the game folder (every number is taken),
/// or none.
std::optional<std::string> recordNumberProblem(const platform::FileSystem& fileSystem,
                                               const std::string& gameFolder);

} // namespace job
