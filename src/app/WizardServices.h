// SPDX-License-Identifier: MIT
#pragma once

#include "gamefolder/RegistryPreset.h"

#include <optional>
#include <string>

namespace platform {
class Dialogs;
class FileSystem;
class Shell;
} // namespace platform

/// What the main window needs from its surroundings; tests hand in fakes.
struct WizardServices
{
    platform::FileSystem& fileSystem;
    platform::Dialogs& dialogs;
    platform::Shell& shell;
    /// The package folder, as a wizard path ending with a separator.
    std::string packageDir;
    /// What the path box is preset with, as the game folder's search chose it; without one the
    /// registry entry of the file system's prefix alone.
    std::optional<gamefolder::RegistryPreset> gamePathPreset = {};
};
