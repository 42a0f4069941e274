// SPDX-License-Identifier: MIT
#include "platform/GameTree.h"

#include "platform/Cp1252.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Reaches folders below an opened game folder one component at a time, and removes entries by name
// relative to an opened folder. GameTree::open fixes a descriptor and its real path; each
// openFolder walk starts from a duplicate of that descriptor and keeps the components still to
// come in a queue. A link's target is put at the front of that queue, so links and plain folders
// go through the same loop. The folder reached is compared with the stored real path unless links
// may lead anywhere. Failures after opening come back as errno values.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

// Empty components vanish, so "a//b/" gives a and b. At the front the block keeps its own order:
// "x/y" put before a waiting "c" gives x, y, c.
void splitInto(std::deque<std::string>& parts, std::string_view text, bool atFront)
{
    std::vector<std::string> found;
    while (!text.empty()) {
        const auto end = text.find_first_of("\\/");
        if (end != 0)
            found.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    if (atFront)
        parts.insert(parts.begin(), found.begin(), found.end());
    else
        parts.insert(parts.end(), found.begin(), found.end());
}

std::string linkText(int folderFd, const std::string& name, int& error)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folderFd, name.c_str(), target.data(), target.size());
    if (length < 0) {
        error = errno;
        return {};
    }
    // readlinkat cuts a long target without an error, so a completely filled buffer counts as too
    // long.
    if (static_cast<std::size_t>(length) >= target.size()) {
        error = ENAMETOOLONG;
        return {};
    }
    target.resize(static_cast<std::size_t>(length));
    error = 0;
    return target;
}

} // namespace

Result<GameTree> GameTree::open(const std::filesystem::path& hostFolder)
{
    FileHandle fd(::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        // Saved before the message is built, since the calls that build it may change errno.
        const int error = errno;
        return Failure{"Cannot open the game folder \"" + utf8ToCp1252(hostFolder.string()) +
                           "\": " + errorText(error),
                       {}};
    }
    // Asked of the descriptor, not of hostFolder, so path and descriptor speak of the same folder
    // even if the name is changed meanwhile.
    std::filesystem::path real = realPathOf(fd.get());
    if (real.empty())
        return Failure{"Cannot open the game folder \"" + utf8ToCp1252(hostFolder.string()) +
                           "\": its real path cannot be read",
                       {}};
    return GameTree(std::move(fd), std::move(real));
}

// An empty path means failure. isBeneath answers false for it under any root that open accepts, so
// openFolder then ends in EXDEV.
std::filesystem::path GameTree::realPathOf(int fd)
{
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(proc.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(length));
    return target;
}

bool GameTree::isBeneath(const std::filesystem::path& path, const std::filesystem::path& root)
{
    const std::string& p = path.native();
    const std::string& r = root.native();
    if (r == "/")
        return !p.empty() && p.front() == '/';
    // The separator after the root must match too: "/games/a" holds "/games/a/data" but not
    // "/games/ab". The root "/" is handled above because it already ends in its separator.
    return p == r || (p.size() > r.size() && p.starts_with(r) && p[r.size()] == '/');
}

int GameTree::openFolder(std::string_view relative, Links links, FileHandle& folder) const
{
    std::deque<std::string> parts;
    splitInto(parts, relative, false);
    // A path of ours never climbs; "." and ".." come only from the links the player made.
    for (const std::string& part : parts) {
        if (part == "." || part == "..")
            return EINVAL;
    }
    // A duplicate, so the walk can replace its current folder while m_fd stays open for later
    // walks. For "" the duplicate itself is the answer.
    FileHandle current(::fcntl(m_fd.get(), F_DUPFD_CLOEXEC, 0));
    if (!current)
        return errno;
    int hops = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        // Only a link's target can bring "." or ".." this far; ".." goes to openat like a name,
        // and the check at the end catches a climb out of the game folder.
        if (part == ".")
            continue;
        FileHandle next(::openat(current.get(), part.c_str(), FolderFlags));
        if (next) {
            current = std::move(next);
            continue;
        }
        const int error = errno;
        // O_NOFOLLOW with O_DIRECTORY answers ELOOP or ENOTDIR for a link, ENOTDIR for a file.
        if (error != ELOOP && error != ENOTDIR)
            return error;
        // ENOTDIR alone does not tell a link from a file, so the entry itself is looked at.
        struct stat entry = {};
        if (::fstatat(current.get(), part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
        if (!S_ISLNK(entry.st_mode))
            return ENOTDIR;
        // Hops are counted over the whole walk, so two links pointing at each other end with ELOOP
        // at the 41st.
        if (links == Links::Refuse || ++hops > MaxLinkHops)
            return ELOOP;
        int readError = 0;
        const std::string target = linkText(current.get(), part, readError);
        if (readError != 0)
            return readError;
        if (target.empty())
            return ENOENT;
        // An absolute target restarts at the host's root; splitInto drops its leading slash.
        if (target.front() == '/') {
            current = FileHandle(::open("/", FolderFlags));
            if (!current)
                return errno;
        }
        // The current folder is still the one holding the link, as a relative target needs. With
        // "data" linking to "../d", the path "data/maps" goes on as "..", "d", "maps".
        splitInto(parts, target, true);
    }
    // Only the end of the walk is checked: under Links::Inside a link may pass outside as long as
    // the folder reached lies within.
    if (links != Links::Anywhere && !isBeneath(realPathOf(current.get()), m_realPath))
        return EXDEV;
    // Assigned only on success; on an error the caller's handle stays as it was.
    folder = std::move(current);
    return 0;
}

int removeFileAt(int folderFd, const std::string& name)
{
    struct stat entry = {};
    if (::fstatat(folderFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISDIR(entry.st_mode))
        return EISDIR;
    return ::unlinkat(folderFd, name.c_str(), 0) == 0 ? 0 : errno;
}

int removeEmptyFolderAt(int folderFd, const std::string& name)
{
    struct stat entry = {};
    if (::fstatat(folderFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISDIR(entry.st_mode))
        return ENOTDIR;
    return ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

// Each level keeps its folder open until its entries are gone, because their names are resolved
// against that descriptor.
int removeTreeAt(int folderFd, const std::string& name)
{
    const int fd = ::openat(folderFd, name.c_str(), FolderFlags);
    if (fd < 0)
        return errno == ELOOP ? ENOTDIR : errno;
    // On success the stream owns fd and closedir closes it; only on failure must it be closed by
    // hand.
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    int first = 0;
    // Names are collected before anything is removed, as removing entries during a readdir scan
    // may affect what the scan still returns.
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* item = ::readdir(listing)) {
        const std::string_view entryName = item->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        struct stat entry = {};
        const bool folder = ::fstatat(::dirfd(listing), item->d_name, &entry,
                                      AT_SYMLINK_NOFOLLOW) == 0 &&
                            S_ISDIR(entry.st_mode);
        entries.emplace_back(item->d_name, folder);
    }
    for (const auto& [entryName, folder] : entries) {
        const int error = folder ? removeTreeAt(::dirfd(listing), entryName)
                                 : (::unlinkat(::dirfd(listing), entryName.c_str(), 0) == 0 ? 0
                                                                                            : errno);
        // ENOENT means the entry is already gone, which is the goal. Other errors do not stop the
        // loop; the first one is kept.
        if (error != 0 && error != ENOENT && first == 0)
            first = error;
    }
    ::closedir(listing);
    // After a failed entry this usually fails with ENOTEMPTY, which must not hide the earlier
    // cause.
    if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0 && first == 0)
        first = errno;
    return first;
}

} // namespace platform
