// SPDX-License-Identifier: MIT
#include "staging/GameFolderLock.h"

#include "platform/Cp1252.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace staging {

// Holds a folder by an flock on a descriptor of the folder itself, which the object owns. Closing
// that descriptor releases the lock, so the destructor and move assignment need no separate
// unlock. O_CLOEXEC keeps a program started by exec from inheriting the descriptor and prolonging
// the hold.
platform::Result<GameFolderLock> GameFolderLock::take(const std::filesystem::path& hostFolder)
{
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return platform::Failure{"Cannot open the game folder \"" +
                                     platform::utf8ToCp1252(hostFolder.string()) +
                                     "\": " + platform::errorText(error),
                                 {}};
    }
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return GameFolderLock(fd);
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    // Counts as success with descriptor -1, for which held() is false and nothing is closed later.
    if (error == ENOLCK || error == EOPNOTSUPP)
        return GameFolderLock(-1);
    if (error == EWOULDBLOCK)
        return platform::Failure{std::string(GameFolderBusy), {}};
    return platform::Failure{"Cannot lock the game folder \"" +
                                 platform::utf8ToCp1252(hostFolder.string()) +
                                 "\": " + platform::errorText(error),
                             {}};
}

// The source is left with -1, so just one object closes the descriptor.
GameFolderLock::GameFolderLock(GameFolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

GameFolderLock& GameFolderLock::operator=(GameFolderLock&& other) noexcept
{
    // Without this check a self-move would close the object's own descriptor and drop the lock.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

GameFolderLock::~GameFolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace staging
