// SPDX-License-Identifier: MIT
#pragma once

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
};
