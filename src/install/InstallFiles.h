// SPDX-License-Identifier: MIT
#pragma once

#include "install/InstallInput.h"
#include "install/InstallResult.h"

namespace platform {
class FileSystem;
}

namespace install {

class CommitObserver;
class InstallProgress;

/// The installation run: copies the package's files over the game's file names of the car or
/// cars to be replaced, with the backups asked for, in three phases. It plans every copy
/// first, writes each new file beside its target and waits for the disk once, then swaps the
/// files in; a copy whose source is missing or whose name is empty is passed over.
///
/// Throws platform::InOutError when a folder cannot be created (files are not touched yet),
/// when a name from the package would leave its folder, or when any file cannot be written;
/// the text then lists every such file with the reason, and no game file has changed.
InstallResult InstallFiles(platform::FileSystem& fileSystem, const InstallInput& input,
                           InstallProgress* progress = nullptr, CommitObserver* observer = nullptr);

} // namespace install
