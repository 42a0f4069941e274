// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HostEntry.h"

#include <optional>
#include <string>
#include <string_view>

namespace undo {

/// What a read of a file in an opened folder found.
struct FileChecksum
{
    /// The SHA-256, when a regular file was read.
    std::string Sum;
    /// 0, or the errno of an open or a read that failed.
    int Error = 0;
    /// What is there: Regular when read, Missing when nothing is there, or what was refused.
    platform::EntryKind Kind = platform::EntryKind::Missing;
};

/// Reads the file `name` of an opened folder through the buffer (sized when empty). It is
/// opened as platform::openRegularFileAt opens it without following links: a link put in its
/// place is not followed, a named pipe does not make the reader wait, and anything but a
/// regular file is refused.
FileChecksum checksumAt(int folderFd, const char* name, std::string& buffer);

/// The SHA-256 of the file `name` of an opened folder as 64 lower-case hex digits, read as
/// checksumAt reads it, or nothing when no file is there. Throws platform::InOutError, with
/// `shown` for the file, when something else is there or it cannot be read.
std::optional<std::string> sha256OfFile(int folderFd, const std::string& name,
                                        const std::string& shown, std::string& buffer);

/// The SHA-256 of what an open file holds from its offset on, read through the buffer (it is
/// sized when empty); answers 0 and the sum, or the errno of a read that failed.
int sha256OfDescriptor(int fd, std::string& buffer, std::string& sum);

/// The SHA-256 of bytes in memory, in the same form.
std::string sha256Of(std::string_view bytes);

} // namespace undo
