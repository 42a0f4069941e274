// SPDX-License-Identifier: MIT
#include "undo/Sha256.h"

#include "platform/Cp1252.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

namespace undo {

namespace {

// Finishes the hash in the context: 32 bytes become 64 digits, high half first, so 0xa7 gives
// "a7".
std::string hexDigest(sha256_ctx& context)
{
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(SHA256_DIGEST_SIZE * 2);
    for (const std::uint8_t byte : digest) {
        text += Hex[byte >> 4];
        text += Hex[byte & 0x0f];
    }
    return text;
}

[[noreturn]] void cannotRead(const std::filesystem::path& file, const std::string& reason)
{
    throw platform::InOutError("Cannot read file \"" + platform::utf8ToCp1252(file.string()) +
                               "\": " + reason);
}

[[noreturn]] void cannotRead(const std::filesystem::path& file, int error)
{
    cannotRead(file, platform::errorText(error));
}

} // namespace

std::optional<std::string> sha256OfFile(const std::filesystem::path& file)
{
    // Only a regular file, never waiting on it: a named pipe put in a file's place would
    // block this thread, and the run with it, for ever.
    platform::OpenedFile opened = platform::openRegularFile(file);
    if (!opened) {
        // ENOTDIR means that a parent in the path is not a folder, so no file can be there either.
        if (opened.Error == ENOENT || opened.Error == ENOTDIR)
            return std::nullopt;
        // An entry that is not a regular file ends here too, unlike in ReadChecksums, which
        // answers NotAFile for it.
        cannotRead(file, opened.reason());
    }
    std::string buffer;
    std::string sum;
    if (const int error = sha256OfDescriptor(opened.Fd.get(), buffer, sum))
        cannotRead(file, error);
    return sum;
}

int sha256OfDescriptor(int fd, std::string& buffer, std::string& sum)
{
    // A read into an empty buffer would answer 0, which the loop takes for the end of the file. A
    // buffer that has a size keeps it, so one can serve many files.
    if (buffer.empty())
        buffer.resize(1u << 20);
    sha256_ctx context;
    sha256_init(&context);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        // Only 0 is the end, a short read is not: a file of 1.5 MiB may come as 1 MiB, 0.5 MiB,
        // then 0.
        if (got == 0)
            break;
        sha256_update(&context, static_cast<std::size_t>(got),
                      reinterpret_cast<const std::uint8_t*>(buffer.data()));
    }
    // Set only after the whole file was read; a failed read leaves the caller's sum as it was.
    sum = hexDigest(context);
    return 0;
}

std::string sha256Of(std::string_view bytes)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return hexDigest(context);
}

} // namespace undo
