// SPDX-License-Identifier: MIT
#include "staging/StaleTemporaries.h"

#include "platform/TemporaryName.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace staging {

namespace {

bool processRunning(long pid)
{
    // EPERM: it runs under another user, which still means it may own the file.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

int removeStaleTemporaries(const std::filesystem::path& hostFolder)
{
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int removed = removeStaleTemporariesAt(fd);
    ::close(fd);
    return removed;
}

int removeStaleTemporariesAt(int folderFd)
{
    return removeWorkFilesAt(folderFd, [](long owner) { return !processRunning(owner); });
}

int removeWorkFilesAt(int folderFd, const std::function<bool(long owner)>& whose)
{
    // Listed through an opening of its own, so that the caller's descriptor stays as it is.
    const int own = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = platform::temporaryNameOwner(entry->d_name);
        if (owner == 0 || !whose(owner))
            continue;
        struct stat file = {};
        if (::fstatat(::dirfd(dir), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(file.st_mode))
            stale.emplace_back(entry->d_name);
    }
    int removed = 0;
    for (const std::string& name : stale) {
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace staging
