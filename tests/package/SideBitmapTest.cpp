// SPDX-License-Identifier: MIT
#include "package/SideBitmap.h"

#include "TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Builds bitmap files byte by byte and checks that holdsWholeBitmap accepts the complete ones and
// refuses those cut short or with damaged headers. The two put functions append little-endian
// numbers, bitmap() lays out headers, palette and pixels with them, and rgb() fills a plain 24-bit
// picture. The table then takes whole files and prefixes of them, so its cut positions depend on
// the sizes these builders give.
void put16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8 & 0xFF));
}

// Low half first, so 40 is written as 28 00 00 00.
void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A bitmap as a paint program writes it: file header, 40-byte header, palette, pixels.
std::string bitmap(int width, int height, int depth, std::uint32_t compression,
                   const std::string& pixels, std::uint32_t colours = 0)
{
    // Four bytes for each entry. A colour count of 0 stands for the full palette of the depth,
    // 1024 bytes at 8 bits, while 16 colours take 64. Above 8 bits there is no palette.
    const std::uint32_t palette = depth <= 8 ? (colours ? colours : 1u << depth) * 4 : 0;
    // The pixels start behind the file header of 14 bytes, the bitmap header of 40 and the
    // palette: at 54 in a 24-bit file.
    const std::uint32_t offset = 14 + 40 + palette;
    std::string out = "BM";
    put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top. The cast wraps it into two's complement,
    // so -60 is written as FFFFFFC4.
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(depth));
    put32(out, compression);
    put32(out, static_cast<std::uint32_t>(pixels.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
    out.append(palette, '\x7F');
    return out + pixels;
}

std::string rgb(int width, int height)
{
    // Rows are padded to a multiple of four bytes. For a width of 50, 1200 bits plus 31 make 1231,
    // divided by 32 that is 38, times 4 is 152; 60 such rows and 54 bytes of headers give 9174.
    const int stride = (width * 24 + 31) / 32 * 4;
    return bitmap(width, height, 24, 0,
                  std::string(static_cast<std::size_t>(stride * height), '\x40'));
}

// Two rows of four pixels, each row one run and an end of line, then the end of the bitmap.
const std::string RunLength8Pixels("\x04\x01\x00\x00\x02\x00\x01\x01\x00\x00\x00\x01", 12);
// An absolute run of three pixels (padded to four bytes) and a move, then the end.
const std::string RunLength8Absolute("\x00\x03\x05\x06\x07\x00\x00\x02\x01\x01\x00\x01", 12);

struct BitmapCase
{
    const char* name;
    std::string file;
    bool whole;

    friend void PrintTo(const BitmapCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class SideBitmapFiles : public ::testing::TestWithParam<BitmapCase>
{
};

std::vector<BitmapCase> bitmapCases()
{
    const std::string picture = rgb(50, 60);
    // At 8 bits a row of four pixels needs no padding, so the pixels take 8 bytes. With 64 bytes
    // of palette behind the 54 of the headers, a cut at 54 + 30 falls inside the palette.
    const std::string paletted = bitmap(4, 2, 8, 0, std::string(8, '\x01'), 16);
    // Four colours make a palette of 16 bytes, from 54 up to 70, which is why the cut at 60 below
    // lands in it.
    const std::string runLength = bitmap(4, 2, 8, 1, RunLength8Pixels, 4);
    // The pixel data is 12 bytes long. Cutting 9 leaves 00 03 05: a run that announces three
    // pixels and holds one.
    const std::string absolute = bitmap(4, 2, 8, 1, RunLength8Absolute, 8);
    // The same row length of 152 as in rgb(50, 60), written out because rgb() uses its height as a
    // byte count too and cannot take a negative one.
    const std::string topDown = bitmap(50, -60, 24, 0, std::string(152 * 60, '\x40'));

    return {
        {"24-bit, whole", picture, true},
        {"24-bit, with bytes after its pixels", picture + "tail", true},
        {"24-bit, rows from the top, whole", topDown, true},
        {"24-bit, cut to 3,000 of its 9,174 bytes", picture.substr(0, 3000), false},
        {"24-bit, cut at half its pixels", picture.substr(0, 54 + 152 * 30), false},
        {"24-bit, one byte short", picture.substr(0, picture.size() - 1), false},
        {"24-bit, rows from the top, cut", topDown.substr(0, 5000), false},
        {"cut inside the file header", picture.substr(0, 10), false},
        {"cut inside the bitmap header", picture.substr(0, 40), false},
        {"empty", "", false},
        {"no bitmap", "PNG? no, just text", false},
        {"paletted, whole", paletted, true},
        {"paletted, cut inside the palette", paletted.substr(0, 54 + 30), false},
        {"paletted, cut in the pixels", paletted.substr(0, paletted.size() - 2), false},
        {"run-length, whole", runLength, true},
        {"run-length with absolute runs and moves, whole", absolute, true},
        {"run-length, without its end code", runLength.substr(0, runLength.size() - 2), false},
        {"run-length, cut inside an absolute run", absolute.substr(0, absolute.size() - 9), false},
        {"run-length, cut inside the palette", runLength.substr(0, 60), false},
    };
}

// The cases count the bytes of their 24-bit picture by this size.
TEST(SideBitmap, ThePictureOfTheCasesHolds9174Bytes)
{
    ASSERT_EQ(rgb(50, 60).size(), 9174u);
}

TEST_P(SideBitmapFiles, AWholeBitmapPassesAndACutOneDoesNot)
{
    EXPECT_EQ(package::holdsWholeBitmap(GetParam().file), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(, SideBitmapFiles, ::testing::ValuesIn(bitmapCases()),
                         ::testing::PrintToStringParamName());

// A header whose size is huge or whose dimensions cannot be real points past any file.
TEST(SideBitmap, DamagedHeadersAreRefused)
{
    // Bytes 14 to 17 hold the size of the bitmap header, lowest byte first. Changing the outer two
    // turns 40 into 7F0000FF.
    std::string hugeHeader = rgb(2, 2);
    hugeHeader[14] = '\xFF';
    hugeHeader[17] = '\x7F';
    // Bytes 18 to 25 are the width and the height. Each becomes 7F7F7F7F, so the product of the
    // two no longer fits in 32 bits.
    std::string hugePicture = rgb(2, 2);
    for (int at : {18, 19, 20, 21, 22, 23, 24, 25})
        hugePicture[at] = '\x7F';
    // Byte 13 is the highest of the pixel offset, which goes from 54 to 7F000036 in a file of 70
    // bytes.
    std::string pixelsPastTheEnd = rgb(2, 2);
    pixelsPastTheEnd[13] = '\x7F';
    for (const std::string& file : {hugeHeader, hugePicture, pixelsPastTheEnd})
        EXPECT_FALSE(package::holdsWholeBitmap(file));
}

} // namespace
