// SPDX-License-Identifier: MIT
#pragma once

#include "gamefolder/RegistryPreset.h"

#include <optional>
#include <string>

namespace app {
class Dialogs;
class Shell;
} // namespace app

namespace platform {
class FileSystem;
}

/// What the main window needs from its surroundings; tests hand in fakes.
struct WizardServices
{
    platform::FileSystem& fileSystem;
    app::Dialogs& dialogs;
    app::Shell& shell;
    /// The package folder, as a wizard path ending with a separator.
    std::string packageDir;
    /// What the path box is preset with, as the game folder's search chose it; without one the
    /// registry entry of the file system's prefix alone.
    std::optional<gamefolder::RegistryPreset> gamePathPreset = {};
};
