// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileHandle.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform {

/// What a host directory entry is.
enum class EntryKind
{
    Missing,
    Regular,
    Folder,
    Link,
    NamedPipe,
    Socket,
    Device,
    Other
};

EntryKind entryKindOf(const struct stat& entry);

/// The kind as a message names it: "a named pipe", "a socket", "a device", "a symbolic link",
/// "a folder", "no file", "an unknown kind of file", "a regular file".
std::string_view entryKindText(EntryKind kind);

/// "it is not a regular file (a named pipe)": the reason given for anything but a regular file
/// where the program reads or replaces one.
std::string notRegularReason(EntryKind kind);

/// Looks at an entry: without following it (lstat), or following links (stat). A missing
/// entry is Missing; any other failure to look is Other with errno set.
EntryKind lookAt(const std::filesystem::path& path, bool followLinks, struct stat* entry = nullptr);
EntryKind lookAtIn(int folderFd, const char* name, bool followLinks, struct stat* entry = nullptr);

/// A file opened for reading, or why it was not.
struct OpenedFile
{
    FileHandle Fd;
    /// The file's status as fstat gave it once opened.
    struct stat Stat = {};
    /// 0, or the errno of the look or the open (ENOENT for a missing file). Anything but a
    /// regular file is refused with Error 0 and Kind saying what is there.
    int Error = 0;
    EntryKind Kind = EntryKind::Missing;

    explicit operator bool() const { return static_cast<bool>(Fd); }
    /// The reason it could not be opened, for a message: errno's text, or notRegularReason.
    std::string reason() const;
};

/// Opens a file for reading without ever waiting on it: it is looked at first, anything but a
/// regular file is refused without opening it (a named pipe would block the open for ever, a
/// device read without end), then opened with O_NONBLOCK and O_NOCTTY and checked with fstat to
/// be the same file (a file swapped in between is refused as "changed": EAGAIN). Without
/// followLinks a link is refused (Kind Link) and the open uses O_NOFOLLOW.
OpenedFile openRegularFile(const std::filesystem::path& path, bool followLinks = true);
/// The same for a name inside an opened folder.
OpenedFile openRegularFileAt(int folderFd, const char* name, bool followLinks = true);

} // namespace platform
