// SPDX-License-Identifier: MIT
#include "platform/HostEntry.h"

#include "platform/Cp1252.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

// Sorts host entries into kinds by their mode bits and opens regular files for reading. The same
// classification serves the look by name and the fstat after the open, and openRegularFileAt
// compares both results by device and inode. The path versions pass AT_FDCWD to the folder
// versions, so both take the same steps. A refusal travels in OpenedFile as an errno or a kind,
// which reason() turns into text.
EntryKind entryKindOf(const struct stat& entry)
{
    switch (entry.st_mode & S_IFMT) {
    case S_IFREG:
        return EntryKind::Regular;
    case S_IFDIR:
        return EntryKind::Folder;
    case S_IFLNK:
        return EntryKind::Link;
    case S_IFIFO:
        return EntryKind::NamedPipe;
    case S_IFSOCK:
        return EntryKind::Socket;
    case S_IFCHR:
    case S_IFBLK:
        return EntryKind::Device;
    default:
        return EntryKind::Other;
    }
}

std::string_view entryKindText(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Missing:
        return "no file";
    case EntryKind::Regular:
        return "a regular file";
    case EntryKind::Folder:
        return "a folder";
    case EntryKind::Link:
        return "a symbolic link";
    case EntryKind::NamedPipe:
        return "a named pipe";
    case EntryKind::Socket:
        return "a socket";
    case EntryKind::Device:
        return "a device";
    case EntryKind::Other:
        break;
    }
    return "an unknown kind of file";
}

std::string notRegularReason(EntryKind kind)
{
    return "it is not a regular file (" + std::string(entryKindText(kind)) + ")";
}

EntryKind lookAtIn(int folderFd, const char* name, bool followLinks, struct stat* entry)
{
    struct stat own = {};
    struct stat& status = entry ? *entry : own;
    // ENOTDIR counts as missing too: with "a/b" where "a" is a file, there is no "b" to find.
    if (::fstatat(folderFd, name, &status, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Other;
    return entryKindOf(status);
}

EntryKind lookAt(const std::filesystem::path& path, bool followLinks, struct stat* entry)
{
    return lookAtIn(AT_FDCWD, path.c_str(), followLinks, entry);
}

std::string OpenedFile::reason() const
{
    // The errno goes first: a file swapped for another regular one has Kind Regular with EAGAIN,
    // and naming its kind would make no sense.
    if (Error != 0)
        return errorText(Error);
    if (Kind == EntryKind::Missing)
        return errorText(ENOENT);
    return notRegularReason(Kind);
}

OpenedFile openRegularFileAt(int folderFd, const char* name, bool followLinks)
{
    OpenedFile file;
    struct stat looked = {};
    // Other means either a failed look or an unknown type. A successful call does not reset errno,
    // so it is cleared here to tell the two apart below.
    errno = 0;
    file.Kind = lookAtIn(folderFd, name, followLinks, &looked);
    if (file.Kind == EntryKind::Missing) {
        file.Error = ENOENT;
        return file;
    }
    if (file.Kind == EntryKind::Other && errno != 0) {
        file.Error = errno;
        return file;
    }
    if (file.Kind != EntryKind::Regular)
        return file;
    // O_NONBLOCK matters if a pipe takes the file's place after the look: the open returns at once
    // and the fstat below finds the pipe.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    file.Fd = FileHandle(::openat(folderFd, name, flags));
    if (!file.Fd) {
        file.Error = errno;
        return file;
    }
    if (::fstat(file.Fd.get(), &file.Stat) != 0) {
        file.Error = errno;
        // Dropping the descriptor makes the result test false, so no caller reads from a refused
        // file.
        file.Fd = {};
        return file;
    }
    file.Kind = entryKindOf(file.Stat);
    if (file.Kind != EntryKind::Regular || file.Stat.st_dev != looked.st_dev ||
        file.Stat.st_ino != looked.st_ino) {
        // Swapped between the look and the open: not the file that was looked at.
        file.Error = file.Kind == EntryKind::Regular ? EAGAIN : 0;
        file.Fd = {};
        return file;
    }
    // Reads of a regular file never wait on O_NONBLOCK, but a later owner of the descriptor
    // should find it as an ordinary open leaves it.
    const int status = ::fcntl(file.Fd.get(), F_GETFL);
    // If the flags cannot be read, the file is still handed out, with O_NONBLOCK left on.
    if (status >= 0)
        ::fcntl(file.Fd.get(), F_SETFL, status & ~O_NONBLOCK);
    return file;
}

OpenedFile openRegularFile(const std::filesystem::path& path, bool followLinks)
{
    return openRegularFileAt(AT_FDCWD, path.c_str(), followLinks);
}

} // namespace platform
