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
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    struct stat entry = {};
    if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_size > MaxLauncherFile) {
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    content.clear();
    content.reserve(static_cast<std::size_t>(entry.st_size));
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            content.append(buffer, static_cast<std::size_t>(got));
            if (content.size() > static_cast<std::size_t>(MaxLauncherFile))
                break;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        ::close(fd);
        return got == 0 ? ReadOutcome::Read : ReadOutcome::Unreadable;
    }
    ::close(fd);
    return ReadOutcome::Unreadable;
}

} // namespace launchers
