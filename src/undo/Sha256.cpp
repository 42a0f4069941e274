// SPDX-License-Identifier: MIT
#include "undo/Sha256.h"

#include "platform/Cp1252.h"
#include "platform/InOutError.h"

#include <cerrno>
#include <cstdint>
#include <nettle/sha2.h>
#include <unistd.h>

namespace undo {

namespace {

// Computes SHA-256 sums with Nettle, for files and for bytes in memory, and spells them in hex.
// checksumAt() opens a file, has sha256OfDescriptor() read it and reports the outcome in fields;
// sha256OfFile() turns that outcome into a sum, an empty optional or an exception. The buffer is
// the caller's and can serve one file after another, so threads must not share one.
std::string hexDigest(sha256_ctx& context)
{
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(SHA256_DIGEST_SIZE * 2);
    for (const std::uint8_t byte : digest) {
        // The high half comes first: 0xa7 gives "a", then "7".
        text += Hex[byte >> 4];
        text += Hex[byte & 0x0f];
    }
    return text;
}

} // namespace

FileChecksum checksumAt(int folderFd, const char* name, std::string& buffer)
{
    const platform::OpenedFile in = platform::openRegularFileAt(folderFd, name, false);
    FileChecksum checksum;
    checksum.Kind = in.Kind;
    if (!in) {
        // Nothing there is an answer, not a failure.
        checksum.Error = in.Kind == platform::EntryKind::Missing ? 0 : in.Error;
        return checksum;
    }
    // A read that fails leaves Kind as the open set it, so callers have to look at Error as well.
    checksum.Error = sha256OfDescriptor(in.Fd.get(), buffer, checksum.Sum);
    return checksum;
}

std::optional<std::string> sha256OfFile(int folderFd, const std::string& name,
                                        const std::string& shown, std::string& buffer)
{
    const FileChecksum checksum = checksumAt(folderFd, name.c_str(), buffer);
    if (checksum.Error == 0 && checksum.Kind == platform::EntryKind::Missing)
        return std::nullopt;
    if (checksum.Error != 0 || checksum.Kind != platform::EntryKind::Regular)
        throw platform::InOutError("Cannot read file \"" + shown + "\": " +
                                   (checksum.Error != 0
                                        ? platform::errorText(checksum.Error)
                                        : platform::notRegularReason(checksum.Kind)));
    return checksum.Sum;
}

int sha256OfDescriptor(int fd, std::string& buffer, std::string& sum)
{
    // With an empty buffer read() would be asked for 0 bytes and answer 0, which the loop takes
    // for the end of the file.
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
        if (got == 0)
            break;
        // Only the bytes just read count; the rest of the buffer may hold older data.
        sha256_update(&context, static_cast<std::size_t>(got),
                      reinterpret_cast<const std::uint8_t*>(buffer.data()));
    }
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
