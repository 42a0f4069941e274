// SPDX-License-Identifier: MIT
#include "platform/HostFiles.h"

#include "platform/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Big enough that the kernel copies at full speed, small enough that progress moves.
constexpr std::size_t CopyChunk = 8u << 20;

} // namespace

// One write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the
// other 6. An interrupted call is repeated.
int writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int FileHandle::close()
{
    if (m_fd < 0)
        return 0;
    // The member becomes -1 before the result is known, so a failed close is not tried again on a
    // number that may by then belong to another file.
    return ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno;
}

// Drops the result of closing; writers that need to hear of a late error use close() instead.
void FileHandle::reset()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives "." above.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

int flushFolder(const std::string& folder)
{
    const FileHandle fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return errno;
    return ::fsync(fd.get()) == 0 ? 0 : errno;
}

int copyFileData(int in, int out, bool& readFailed,
                 const std::function<void(std::uint64_t)>& copied)
{
    // Once false it stays false. Both ways move the files' own offsets, so a switch after 8 MiB
    // goes on at 8 MiB.
    bool kernelCopy = true;
    std::string buffer;
    for (;;) {
        ssize_t moved = -1;
        if (kernelCopy) {
            moved = ::copy_file_range(in, nullptr, out, nullptr, CopyChunk, 0);
            if (moved < 0 && errno == EINTR)
                continue;
            if (moved <= 0) {
                // Unsupported, 0 from a file system that does not know the size, or an error
                // that does not tell which side it came from: reading and writing on from the
                // current offset settles all three.
                kernelCopy = false;
                continue;
            }
        } else {
            if (buffer.empty())
                buffer.resize(1u << 20);
            moved = ::read(in, buffer.data(), buffer.size());
            if (moved < 0) {
                if (errno == EINTR)
                    continue;
                readFailed = true;
                return errno;
            }
            // Only a read of 0 ends the copy; an empty file also passes through here.
            if (moved == 0)
                return 0;
            // A write error leaves readFailed untouched, so the caller must set it to false
            // beforehand.
            if (const int error = writeAll(out, {buffer.data(), static_cast<std::size_t>(moved)}))
                return error;
        }
        if (copied)
            copied(static_cast<std::uint64_t>(moved));
    }
}

int copyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    const FileHandle in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in)
        return errno;
    struct stat entry = {};
    if (::fstat(in.get(), &entry) != 0)
        return errno;
    // With O_EXCL an existing target fails here, before the unlink below, so a file that was
    // already there is not removed.
    FileHandle out(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, entry.st_mode & 07777));
    if (!out)
        return errno;
    bool readFailed = false;
    int error = copyFileData(in.get(), out.get(), readFailed);
    // Closed whether or not the copy worked, as some file systems report a failed write only now.
    // An earlier error takes precedence.
    if (const int closed = out.close(); error == 0)
        error = closed;
    // Removes the partial copy, so a failed call does not leave a cut-off file under the target's
    // name.
    if (error != 0)
        ::unlink(target.c_str());
    return error;
}

} // namespace platform
