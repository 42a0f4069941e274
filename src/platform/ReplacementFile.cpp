// SPDX-License-Identifier: MIT
#include "platform/ReplacementFile.h"

#include "platform/HostFiles.h"
#include "platform/TemporaryName.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

ReplacementFile::ReplacementFile(std::string target) : m_target(std::move(target)) {}

ReplacementFile::~ReplacementFile()
{
    discard();
}

int ReplacementFile::open()
{
    struct stat existing = {};
    bool keepMode = false;
    if (::stat(m_target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return EISDIR;
        keepMode = true;
    }

    const std::string folder = folderOf(m_target);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // A short fixed-form name: the target's own name may already be as long as allowed.
        std::string name = temporaryName(folder, ".tmp");
        // 0666 lets the umask decide, as for any newly made file.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        m_fd = fd;
        m_temporary = std::move(name);
        if (keepMode && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
            return errno;
        return 0;
    }
    return EEXIST;
}

int ReplacementFile::write(std::string_view data)
{
    return writeAll(m_fd, data);
}

int ReplacementFile::commit(bool flush)
{
    // Flushed before the rename, or a crash could leave the new name on an empty file.
    if (flush && ::fsync(m_fd) != 0)
        return errno;
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return errno;
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return errno;
    m_temporary.clear();
    return 0;
}

void ReplacementFile::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace platform
