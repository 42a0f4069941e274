// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace staging {

/// Whether a copy keeps a game file aside or puts the package's file into the game.
enum class CopyKind
{
    Backup,
    Install
};

/// One file that a run writes (or has written) into the game folder.
struct WrittenFile
{
    /// The target as a wizard path.
    std::string Target;
    /// The host file it names.
    std::filesystem::path HostTarget;
    /// A file stood there before the run; the run replaces it.
    bool Existed = false;
    CopyKind Kind = CopyKind::Install;
};

} // namespace staging
