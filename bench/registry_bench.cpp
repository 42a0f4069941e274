// SPDX-License-Identifier: MIT
// Times the game folder preset on a real 2.9 MB system.reg of a 64-bit Wine prefix against a
// plain read of the same file's bytes, and the prefix search over a home with many Proton
// prefixes that do not hold the game.
#include "BenchFixture.h"
#include "gamefolder/launchers/WinePrefixSearch.h"
#include "gamefolder/RegistryPreset.h"
#include "TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// All 300 rounds count, the first included; one slow sample among so many hardly moves the median.
constexpr int Rounds = 300;
constexpr int ProtonPrefixes = 24;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The baseline: the file's bytes into memory, nothing else.
std::size_t plainRead(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat entry = {};
    ::fstat(fd, &entry);
    std::string bytes(static_cast<std::size_t>(entry.st_size), '\0');
    std::size_t filled = 0;
    // Repeats until the size reported by fstat is reached, since one read may deliver less. It
    // stops early at end of file or on an error.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return filled;
}

// Works on its own copy and needs at least one value. For an even count it gives the upper middle
// one: index 150 of the 300 rounds, index 5 of the 10 searches.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // A file given as argument must hold the same game folder as the stored one, because each
    // preset result is compared with that fixed path.
    const std::filesystem::path fixture =
        argc > 1 ? argv[1] : CARINSTALLER_FIXTURE_DIR "/wine/system-binary32.reg";
    const testsupport::TempFolder scratch("registry-bench");
    const std::filesystem::path& root = scratch.path();
    const auto prefix = root / "prefix";
    std::filesystem::create_directories(prefix);
    // The preset is given a prefix folder, not a file, so the fixture is copied to where a prefix
    // keeps its system.reg. The baseline reads this same copy.
    std::filesystem::copy_file(fixture, prefix / "system.reg");
    const auto file = prefix / "system.reg";

    int failed = 0;
    std::vector<double> plain;
    std::vector<double> preset;
    std::size_t bytes = 0;
    for (int round = 0; round < Rounds; ++round) {
        auto start = Clock::now();
        bytes = plainRead(file);
        plain.push_back(secondsSince(start));
        start = Clock::now();
        const auto found = gamefolder::readRegistryPreset(prefix);
        // The clock stops before the result is checked, so the comparison adds nothing to the
        // preset's time.
        preset.push_back(secondsSince(start));
        // Folder is tested before it is read, so a preset that finds nothing counts as a failure.
        if (!found.Folder || found.Folder->str() != "C:\\Games\\Torvane\\")
            ++failed;
    }

    // A home whose Proton prefixes all lack the game: every file is read and scanned.
    std::ifstream in(fixture, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string withoutGame = content.str();
    const auto key = withoutGame.find("Quintrel");
    // Replaces 8 letters with 8, which keeps the length of the file and the amount to scan
    // unchanged.
    withoutGame.replace(key, 8, "Quintrex");
    const auto home = root / "home";
    for (int i = 0; i < ProtonPrefixes; ++i) {
        const auto pfx =
            home / ".local/share/Steam/steamapps/compatdata" / std::to_string(1000 + i) / "pfx";
        std::filesystem::create_directories(pfx);
        // The temporary stream closes at the end of the statement, so each file is completely
        // written before the searches start.
        std::ofstream(pfx / "system.reg", std::ios::binary) << withoutGame;
    }
    std::vector<double> search;
    // Each of the 10 rounds goes through 24 files, about 70 MB at 2.9 MB apiece.
    for (int round = 0; round < 10; ++round) {
        const auto start = Clock::now();
        // holdsGameKey is handed in as the test for a prefix. No prefix here passes it, so the
        // search has to fall back to ~/.wine, which this home does not contain.
        const auto chosen = launchers::findWinePrefix(nullptr, home, gamefolder::holdsGameKey);
        search.push_back(secondsSince(start));
        if (chosen != home / ".wine")
            ++failed;
    }

    const double plainMs = median(plain) * 1e3;
    const double presetMs = median(preset) * 1e3;
    std::printf("system.reg of %zu bytes, median of %d rounds\n", bytes, Rounds);
    std::printf("baseline (plain read of the file):   %8.3f ms\n", plainMs);
    std::printf("registry preset (read, scan, value): %8.3f ms\n", presetMs);
    std::printf("preset / plain read: %.2fx (target at most 2x)\n", presetMs / plainMs);
    // The time per prefix is the median divided by 24, so 48 ms would print as 2.00 ms.
    std::printf("prefix search over %d Proton prefixes without the game: %.1f ms "
                "(%.2f ms per prefix)\n",
                ProtonPrefixes, median(search) * 1e3, median(search) * 1e3 / ProtonPrefixes);
    // Covers both the preset rounds and the prefix searches. The timing targets do not affect the
    // exit code.
    if (failed != 0) {
        std::printf("FAILED: %d runs found the wrong folder or prefix\n", failed);
        return 1;
    }
    return 0;
}
