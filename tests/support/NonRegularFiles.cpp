// SPDX-License-Identifier: MIT
#include "NonRegularFiles.h"

#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

// Swaps whatever is at a path for a FIFO or a socket's file; removal errors are ignored, since
// anything left in the way makes mkfifo or bind fail, which returns false.
bool makeNamedPipe(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    return ::mkfifo(path.c_str(), 0644) == 0;
}

bool makeSocket(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string& name = path.native();
    // Leaves room for the terminating zero that the zeroed address supplies: with Linux's 108
    // bytes, 107 characters fit.
    if (name.size() >= sizeof address.sun_path)
        return false;
    name.copy(address.sun_path, name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing leaves the socket's file in place; only unlinking removes it.
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace testsupport
