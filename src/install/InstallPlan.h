// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HostEntry.h"
#include "staging/PlannedCopy.h"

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
                                        const std::filesystem::path& host,
                                        staging::SeenTarget& seen);

/// Walks the run's steps over the file system as it is now.
staging::InstallPlan planInstallation(const platform::FileSystem& fileSystem,
                                      const InstallInput& input);

} // namespace install
