// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <string_view>

namespace staging {

/// The message of a run that finds another one at work in its game folder.
inline constexpr std::string_view GameFolderBusy =
    "Another installation or undo is running in this game folder. Try again when it has finished.";

/// An exclusive hold on a game folder for the whole of an installation or an undo, by this or
/// any other process: a lock on the folder itself, so no file is added to the game, and the
/// kernel drops it when its holder ends, killed or not. Where the file system has no locks the
/// hold is empty and the run goes on without it.
class GameFolderLock final
{
public:
    /// Takes the lock without waiting; fails with GameFolderBusy when another run holds it.
    static platform::Result<GameFolderLock> take(const std::filesystem::path& hostFolder);

    GameFolderLock(GameFolderLock&& other) noexcept;
    GameFolderLock& operator=(GameFolderLock&& other) noexcept;
    GameFolderLock(const GameFolderLock&) = delete;
    GameFolderLock& operator=(const GameFolderLock&) = delete;
    ~GameFolderLock();

    /// False where the file system has no locks.
    bool held() const { return m_fd >= 0; }

private:
    explicit GameFolderLock(int fd) : m_fd(fd) {}

    int m_fd = -1;
};

} // namespace staging
