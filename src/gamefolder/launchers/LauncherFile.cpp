// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/LauncherFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launchers {

namespace {

// A launcher's own file is small; anything far larger is not one.
constexpr off_t MaxLauncherFile = 16 << 20;

} // namespace

ReadOutcome readLauncherFile(const std::filesystem::path& file, std::string& content)
{
    return readLauncherFileAt(AT_FDCWD, file.c_str(), content);
}

ReadOutcome readLauncherFileAt(int folder, const char* name, std::string& content)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    struct stat entry = {};
    if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_size > MaxLauncherFile) {
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    // Straight into the text, up to the size the file has now: one read for a whole file.
    const auto size = static_cast<std::size_t>(entry.st_size);
    content.assign(size, '\0');
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(fd, content.data() + filled, size - filled);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return ReadOutcome::Unreadable;
        }
        // Shorter than it was a moment ago.
        break;
    }
    content.resize(filled);
    ::close(fd);
    return ReadOutcome::Read;
}

} // namespace launchers
