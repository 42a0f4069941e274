// SPDX-License-Identifier: MIT
#include "package/SideBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace package {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12; // width, height, planes, depth: 16 bits each
constexpr std::size_t InfoHeaderSize = 40; // and every later header, which starts alike

enum Compression : std::uint32_t
{
    Uncompressed = 0,
    RunLength8 = 1,
    RunLength4 = 2,
    BitFields = 3,
    AlphaBitFields = 6,
};

std::uint32_t u16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t u32(std::string_view bytes, std::size_t at)
{
    return u16(bytes, at) | u16(bytes, at + 2) << 16;
}

// The run-length stream from START reaches its end-of-bitmap code inside the file.
bool runLengthStreamEnds(std::string_view file, std::size_t start, bool fourBits)
{
    std::size_t at = start;
    while (at + 2 <= file.size()) {
        const auto count = static_cast<std::uint8_t>(file[at]);
        const auto code = static_cast<std::uint8_t>(file[at + 1]);
        at += 2;
        if (count != 0)
            continue; // a run of COUNT pixels of one value
        switch (code) {
        case 0: // end of line
            break;
        case 1: // end of bitmap
            return true;
        case 2: // move by the next two bytes
            at += 2;
            break;
        default: { // CODE pixels given one by one, padded to 16 bits
            const std::size_t bytes = fourBits ? (code + 1u) / 2 : code;
            at += bytes + bytes % 2;
            break;
        }
        }
    }
    return false;
}

} // namespace

bool holdsWholeBitmap(std::string_view file)
{
    if (file.size() < FileHeaderSize + 4 || file.substr(0, 2) != "BM")
        return false;
    const std::uint32_t pixelOffset = u32(file, 10);
    const std::uint32_t headerSize = u32(file, FileHeaderSize);
    if (headerSize != CoreHeaderSize && headerSize < InfoHeaderSize)
        return false;
    if (file.size() < FileHeaderSize + headerSize)
        return false;

    const std::size_t info = FileHeaderSize + 4;
    const bool core = headerSize == CoreHeaderSize;
    // Negative heights are rows stored from the top.
    const auto signed32 = [&file](std::size_t at) -> std::int64_t {
        return static_cast<std::int32_t>(u32(file, at));
    };
    const std::int64_t width = core ? u16(file, info) : signed32(info);
    const std::int64_t height = core ? u16(file, info + 2) : signed32(info + 4);
    const std::uint32_t depth = u16(file, core ? info + 6 : info + 10);
    const std::uint32_t compression = core ? Uncompressed : u32(file, info + 12);
    const std::uint32_t coloursUsed = core ? 0 : u32(file, info + 28);

    // The colour masks follow a header that has no room for them.
    std::size_t tables = FileHeaderSize + headerSize;
    if (headerSize == InfoHeaderSize && compression == BitFields)
        tables += 12;
    else if (headerSize == InfoHeaderSize && compression == AlphaBitFields)
        tables += 16;
    if (depth <= 8) {
        const std::uint64_t colours = coloursUsed != 0 ? coloursUsed : 1u << depth;
        tables += colours * (core ? 3 : 4);
    }
    if (file.size() < tables)
        return false;

    // The decoder reads the pixels from their offset, or right after the palette when the
    // offset points into the headers.
    const std::size_t pixels = std::max<std::size_t>(pixelOffset, tables);
    switch (compression) {
    case RunLength8:
    case RunLength4:
        return runLengthStreamEnds(file, pixels, compression == RunLength4);
    case Uncompressed:
    case BitFields:
    case AlphaBitFields: {
        const std::uint64_t stride =
            (static_cast<std::uint64_t>(std::llabs(width)) * depth + 31) / 32 * 4;
        const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(height));
        // Dimensions beyond any real picture can only be a damaged header.
        if (stride > (1u << 30) || rows > (1u << 30))
            return false;
        return pixels <= file.size() && stride * rows <= file.size() - pixels;
    }
    default:
        return true;
    }
}

} // namespace package
