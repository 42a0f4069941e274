#include "undo/Sha256.h"

#include "platform/Cp1252.h"
#include "platform/InOutError.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

namespace undo {

namespace {

[[noreturn]] void cannotRead(const std::filesystem::path& file, int error)
{
    throw platform::InOutError("Cannot read file \"" + platform::utf8ToCp1252(file.string()) +
                               "\": " + platform::errorText(error));
}

} // namespace

std::optional<std::string> sha256OfFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        cannotRead(file, errno);
    }
    sha256_ctx context;
    sha256_init(&context);
    std::string buffer(1u << 20, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            cannotRead(file, error);
        }
        if (got == 0)
            break;
        sha256_update(&context, static_cast<std::size_t>(got),
                      reinterpret_cast<const std::uint8_t*>(buffer.data()));
    }
    ::close(fd);

    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    const unsigned int length = SHA256_DIGEST_SIZE;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0f];
    }
    return text;
}

} // namespace undo
