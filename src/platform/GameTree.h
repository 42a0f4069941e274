// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileHandle.h"
#include "platform/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The game folder as the program touches it: opened once, its real path taken once (the
/// folder itself may be reached through a link), and every folder inside reached from that
/// descriptor one component at a time with O_NOFOLLOW, links followed by hand only where the
/// caller allows them. What it opens is checked to lie under the real path where asked.
class GameTree final
{
public:
    /// Opens the game folder; fails with the path and the reason.
    static Result<GameTree> open(const std::filesystem::path& hostFolder);

    const std::filesystem::path& realPath() const { return m_realPath; }
    int fd() const { return m_fd.get(); }

    enum class Links
    {
        /// A link anywhere on the way fails the walk with ELOOP: the program's own records.
        Refuse,
        /// Links followed by hand, at most MaxLinkHops of them; the folder reached must lie
        /// under the real path of the game folder (EXDEV otherwise).
        Inside,
        /// Links followed by hand wherever they lead: a folder the player moved to another
        /// disk and linked back.
        Anywhere
    };
    static constexpr int MaxLinkHops = 40;

    /// Opens the folder at a path relative to the game folder ('/' or '\' between components,
    /// "" for the game folder itself; "." and ".." as components are refused with EINVAL).
    /// Answers 0 and the descriptor (O_DIRECTORY, close-on-exec), or the errno: ENOENT,
    /// ENOTDIR, ELOOP (a link where none is allowed, or too many), EXDEV (outside).
    int openFolder(std::string_view relative, Links links, FileHandle& folder) const;

    /// The real path of an opened descriptor (through /proc/self/fd).
    static std::filesystem::path realPathOf(int fd);
    /// Whether the path lies at or under the root; both real paths.
    static bool isBeneath(const std::filesystem::path& path, const std::filesystem::path& root);

private:
    GameTree(FileHandle fd, std::filesystem::path realPath)
        : m_fd(std::move(fd)), m_realPath(std::move(realPath))
    {
    }

    FileHandle m_fd;
    std::filesystem::path m_realPath;
};

/// Removes a file or a link by its name in an opened folder, never following it: a folder is
/// refused (EISDIR). Answers 0 or the errno; a missing name is ENOENT.
int removeFileAt(int folderFd, const std::string& name);
/// Removes an empty folder by its name in an opened folder; a link in its place is refused
/// (ENOTDIR). Answers 0 or the errno (ENOTEMPTY when something is in it).
int removeEmptyFolderAt(int folderFd, const std::string& name);
/// Removes a folder and all it holds by its name in an opened folder, never following a link:
/// links inside go as names, and a link in the folder's own place is refused (ENOTDIR).
/// Answers 0 or the first errno (what could be removed is gone).
int removeTreeAt(int folderFd, const std::string& name);

} // namespace platform
