// SPDX-License-Identifier: MIT
#include "BenchFixture.h"

#include "records/CarListFormat.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace benchfixture {

namespace {

// Appends the low 16 bits of the value, low byte first, whatever the byte order of the machine:
// 0x1234 goes out as 34 12. Higher bits are masked off.
void putU16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void putU32(std::string& out, std::uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// The pattern must take exactly one int. A result longer than 63 characters is cut to fit the
// buffer.
std::string numbered(const char* pattern, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

} // namespace

double pageCacheReadSeconds(const std::filesystem::path& path)
{
    std::string buffer(std::filesystem::file_size(path), '\0');
    std::vector<double> times;
    for (int i = 0; i < 16; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t at = 0;
        // One read may deliver fewer bytes than asked, so each call continues at the offset
        // reached. The loop ends when the buffer is full, or early at the end of the file or on an
        // error.
        for (ssize_t got;
             at < buffer.size() && (got = ::read(fd, buffer.data() + at, buffer.size() - at)) > 0;)
            at += static_cast<std::size_t>(got);
        ::close(fd);
        if (i > 0)
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // Fifteen of the sixteen passes are kept, so index 7 is the exact middle.
    return times[times.size() / 2];
}

std::string carListBytes(const std::vector<CarListRow>& rows)
{
    return records::encodeCarList(rows);
}

std::string bitmapBytes(int width, int height)
{
    // A bitmap row takes a multiple of four bytes: width 5 needs 15 and gets (15 + 3) / 4 * 4 =
    // 16, while width 164 needs 492 and gets no padding.
    const int stride = (width * 3 + 3) / 4 * 4;
    const auto pixels = static_cast<std::uint32_t>(stride * height);
    std::string out = "BM";
    // The file header of 14 bytes and the info header of 40 come before the pixels, hence 54 here
    // and again as the pixel offset.
    putU32(out, 54 + pixels);
    putU32(out, 0);
    putU32(out, 54);
    putU32(out, 40);
    putU32(out, static_cast<std::uint32_t>(width));
    // A positive height means rows are stored bottom up, so y = 0 below is the lowest row of the
    // picture.
    putU32(out, static_cast<std::uint32_t>(height));
    putU16(out, 1);
    putU16(out, 24);
    putU32(out, 0);
    putU32(out, pixels);
    putU32(out, 2835);
    putU32(out, 2835);
    putU32(out, 0);
    putU32(out, 0);
    for (int y = 0; y < height; ++y) {
        std::string row(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < width; ++x) {
            // Bytes go blue, green, red. Multiplying before dividing makes the gradient: the last
            // of 345 rows gives 344 * 255 / 345 = 254, where dividing first would give 0
            // throughout.
            row[static_cast<std::size_t>(x * 3)] = static_cast<char>(y * 255 / height);
            row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<char>(x * 255 / width);
            row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<char>(0x80);
        }
        out += row;
    }
    return out;
}

void writeWinePrefix(const std::filesystem::path& prefix, std::string_view gameFolderText)
{
    std::filesystem::create_directories(prefix / "drive_c");
    std::filesystem::create_directories(prefix / "dosdevices");
    // The link's target is relative to dosdevices, so it stays inside the prefix wherever that
    // lies. The call throws if the link is already there.
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");

    std::string data;
    char byte[4];
    for (const char c : gameFolderText) {
        // Without the cast, a negative char would print as eight digits and be cut. The buffer
        // just holds two digits, the comma and the terminator.
        std::snprintf(byte, sizeof byte, "%02x,", static_cast<unsigned char>(c));
        data += byte;
    }
    // A zero byte ends the text, with no comma after it: "C:" becomes 43,3a,00.
    data += "00";
    writeFile(prefix / "system.reg", "WINE REGISTRY Version 2\n"
                                     ";; All keys relative to \\\\Machine\n\n"
                                     "#arch=win32\n\n"
                                     "[Software\\\\Quintrel\\\\Torvane] 1797839407\n"
                                     "#time=1dd911fe5779a64\n"
                                     "\"idir\"=hex:" +
                                         data + "\n\n");
}

void writeFullPackage(const std::filesystem::path& folder, int alternativeModels,
                      int colourVariants, int addOnFiles)
{
    std::string setup = "Bench Roadster, Anna \xB7 Ben, anna@example.org \xB7 ben@example.org\r\n"
                        "roadster.4ds\r\nroadster_crash.4ds\r\n";
    for (int i = 0; i < 20; ++i) {
        const std::string texture = numbered("roadster%02d.bmp", i);
        setup += texture + "\r\n";
        writeFile(folder / "maps" / texture, std::string(4096, 't'));
    }
    writeFile(folder / "setup.ini", setup);
    writeFile(folder / "models" / "roadster.4ds", std::string(64 * 1024, 'm'));
    writeFile(folder / "models" / "roadster_crash.4ds", std::string(32 * 1024, 'c'));
    writeFile(folder / "setup.bmp", bitmapBytes(164, 345));

    std::string readme;
    for (const char* section : {"deutsch", "english", "cesky", "francais"}) {
        readme += std::string("[") + section + "]\r\n";
        for (int line = 1; line <= 100; ++line)
            readme += numbered("%d=", line) + "Line of the readme with some words in it.\r\n";
    }
    writeFile(folder / "readme.txt", readme);

    for (const char* sound : {"on.wav", "off.wav", "0.wav", "1.wav", "horn.wav"})
        writeFile(folder / "sounds" / sound, std::string(8192, 's'));
    writeFile(folder / "tables" / "vehicles.bin", std::string(16384, 'v'));

    for (int i = 0; i < alternativeModels; ++i)
        writeFile(folder / "cars" / numbered("Alternative%02d.4ds", i), "model");
    for (int i = 0; i < colourVariants; ++i)
        writeFile(folder / "color" / numbered("Paint%02d.bmp", i), "paint");

    std::string addOns;
    for (int question = 1; question <= 4; ++question) {
        // The target is both the bitmap named in the question's line and the folder of its
        // choices: question 1 gives "Colour of part 1?, addon1.bmp" and
        // addoncolor/addon1.bmp/choice00.bmp onwards.
        const std::string target = numbered("addon%d.bmp", question);
        addOns += numbered("Colour of part %d?, ", question) + target + "\r\n";
        for (int i = 0; i < addOnFiles; ++i)
            writeFile(folder / "addoncolor" / target / numbered("choice%02d.bmp", i), "choice");
    }
    writeFile(folder / "addoncolor.ini", addOns);
}

} // namespace benchfixture
