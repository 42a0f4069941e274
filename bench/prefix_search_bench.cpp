// SPDX-License-Identifier: MIT
// Times the whole search for the game folder over a home with 40 Proton prefixes in three Steam
// libraries of 200 app manifests each, none of them the game's, against a plain read of the
// files the search opens: every prefix's system.reg (a real 2.9 MB one of a 64-bit prefix), the
// library list and the manifests. Both the full search of the where report and the run's own,
// which stops early when it can, are timed.
#include "BenchFixture.h"
#include "gamefolder/GameFolderSearch.h"
#include "TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Counted rounds. The loop in main runs one more, 41 in all, and the median is taken over these
// 40.
constexpr int Rounds = 40;
constexpr int Prefixes = 40;
// The first library is the Steam folder itself, so 3 means that one and two more outside the home.
// Manifests counts per library, which makes 600 in all.
constexpr int Libraries = 3;
constexpr int Manifests = 200;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The baseline: each file's bytes into memory, nothing else.
std::size_t plainRead(const std::vector<std::filesystem::path>& files)
{
    // Summed over the files and returned, so main can print how many bytes the baseline really
    // read.
    std::size_t total = 0;
    for (const auto& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat entry = {};
        ::fstat(fd, &entry);
        std::string bytes(static_cast<std::size_t>(entry.st_size), '\0');
        std::size_t filled = 0;
        // A read may return fewer bytes than asked for, so it goes on from where the last one
        // ended. End of file or an error ends the loop, and only the bytes received are counted.
        while (filled < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (got <= 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        ::close(fd);
        total += filled;
    }
    return total;
}

// Takes a copy, so sorting leaves the caller's samples in the order they were measured. The list
// must not be empty. With 40 values it returns index 20, the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The first argument, when given, replaces the stored registry file.
    const std::filesystem::path fixture =
        argc > 1 ? argv[1] : CARINSTALLER_FIXTURE_DIR "/wine/system-binary32.reg";
    std::ifstream in(fixture, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string withoutGame = content.str();
    // Both spellings have 8 letters, so the file keeps its size and the search has as many bytes
    // to go through as with the real one. Only the first occurrence changes. A file without the
    // name makes find return npos, and replace then throws.
    withoutGame.replace(withoutGame.find("Quintrel"), 8, "Quintrex");

    const testsupport::TempFolder scratch("prefix-search-bench");
    const auto home = scratch.path() / "home";
    const auto steam = home / ".local/share/Steam";
    std::vector<std::filesystem::path> libraries{steam};
    for (int i = 1; i < Libraries; ++i)
        libraries.push_back(scratch.path() / ("drive" + std::to_string(i)) / "SteamLibrary");

    // Writes the library list in Steam's text format: one numbered block per library with its
    // path, "0" being the Steam folder. The other libraries lie outside the home, so their paths
    // have to come from here.
    std::string list = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        list += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i].string() +
                "\"\n\t\t\"label\"\t\t\"\"\n\t}\n";
    }
    list += "}\n";
    benchfixture::writeFile(steam / "steamapps/libraryfolders.vdf", list);

    // Collects each file as it is laid out, for plainRead to go through: 1 list, 40 registry files
    // and 600 manifests, 641 in all. A new kind of file that the search opens must be added here
    // too, or the ratio compares different work.
    std::vector<std::filesystem::path> opened{steam / "steamapps/libraryfolders.vdf"};
    for (int i = 0; i < Prefixes; ++i) {
        // Deals the prefixes out in turn: numbers 0, 3, up to 39 go to the first library, which
        // gets 14, and the other two get 13 each.
        const auto prefix =
            libraries[i % Libraries] / "steamapps/compatdata" / std::to_string(200000 + i) / "pfx";
        benchfixture::writeFile(prefix / "system.reg", withoutGame);
        opened.push_back(prefix / "system.reg");
    }

    for (int i = 0; i < Libraries * Manifests; ++i) {
        const auto& library = libraries[static_cast<std::size_t>(i % Libraries)];
        // Manifest ids run from 300000 to 300599 and prefix ids from 200000 to 200039, so no
        // manifest shares its id with a prefix folder.
        const std::string id = std::to_string(300000 + i);
        const auto manifest = library / "steamapps" / ("appmanifest_" + id + ".acf");
        benchfixture::writeFile(manifest,
                                "\"AppState\"\n{\n\t\"appid\"\t\t\"" + id +
                                    "\"\n\t\"universe\"\t\t\"1\"\n\t\"name\"\t\t\"Game " + id +
                                    "\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"Game " +
                                    id + "\"\n\t\"SizeOnDisk\"\t\t\"1234567\"\n}\n");
        opened.push_back(manifest);
    }

    // Counts wrong results from all three searches, in the uncounted first round as well.
    int failed = 0;
    std::vector<double> plain;
    std::vector<double> search;
    std::vector<double> choice;
    std::vector<double> registry;
    std::size_t bytes = 0;
    std::size_t looks = 0;
    for (int round = 0; round < Rounds + 1; ++round) {
        // Baseline and searches take turns within a round, so a slow spell of the machine falls on
        // both sides of the ratio.
        auto start = Clock::now();
        bytes = plainRead(opened);
        const double plainSeconds = secondsSince(start);
        start = Clock::now();
        const auto found =
            gamefolder::chooseGameFolder(nullptr, home, gamefolder::SearchDetail::Report);
        const double searchSeconds = secondsSince(start);
        // Read after the clock has stopped. A result without Home counts as 0 looks, which fails
        // the check at the end.
        looks = found.Home ? found.Home->Looks.size() : 0;
        // The layout never creates ~/.wine, yet that path is the expected answer when no prefix
        // holds the game, together with an empty Folder.
        if (found.Prefix != home / ".wine" || found.Folder)
            ++failed;
        start = Clock::now();
        const auto quick =
            gamefolder::chooseGameFolder(nullptr, home, gamefolder::SearchDetail::Quick);
        if (quick.Prefix != home / ".wine" || quick.Folder)
            ++failed;
        const double choiceSeconds = secondsSince(start);
        start = Clock::now();
        // Runs the registry part by itself, to show how much of the full search it accounts for.
        if (gamefolder::searchGamePrefix(nullptr, home).Chosen != home / ".wine")
            ++failed;
        const double registrySeconds = secondsSince(start);
        // The first round fills the page cache.
        if (round > 0) {
            plain.push_back(plainSeconds);
            search.push_back(searchSeconds);
            choice.push_back(choiceSeconds);
            registry.push_back(registrySeconds);
        }
    }

    const double plainMs = median(plain) * 1e3;
    const double searchMs = median(search) * 1e3;
    std::printf("%d prefixes in %d Steam libraries of %d app manifests, none with the game; %zu "
                "files, %zu bytes; median of %d rounds\n",
                Prefixes, Libraries, Manifests, opened.size(), bytes, Rounds);
    std::printf("baseline (plain read of the files the search opens): %8.3f ms\n", plainMs);
    std::printf("game folder search (every launcher's records and prefixes): %8.3f ms\n", searchMs);
    // The target is only printed. A slower search does not change the exit code, only wrong
    // results do.
    std::printf("search / plain read: %.2fx (target at most 1.5x)\n", searchMs / plainMs);
    const double choiceMs = median(choice) * 1e3;
    std::printf("the run's search (newest system.reg first): %8.3f ms, %.2fx (target at most "
                "1.5x)\n",
                choiceMs, choiceMs / plainMs);
    const double registryMs = median(registry) * 1e3;
    std::printf("of which the registry entries alone (every prefix's system.reg): %8.3f ms, "
                "%.2fx\n",
                registryMs, registryMs / plainMs);
    // ~/.wine and the 40 prefixes.
    if (looks != Prefixes + 1) {
        // The count comes from the last round's full search and must be 41. Fewer would mean that
        // prefixes were skipped and the times above cover less work than they claim.
        std::printf("FAILED: %zu prefixes looked into, not %d\n", looks, Prefixes + 1);
        return 1;
    }
    if (failed != 0) {
        std::printf(
            "FAILED: %d searches found a game folder or chose another prefix than ~/.wine\n",
            failed);
        return 1;
    }
    return 0;
}
