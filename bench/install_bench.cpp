// Times a multiple-mode installation over all 169 cars (8 MB model, 2 MB crash model, 100
// textures of 1 MB) into a game folder whose models and maps folders hold 10,000 files each in
// mixed letter case, against cp copying the same bytes to the same names followed by sync, and
// against cp alone; cp reads the run's own source files through hard links named like the
// targets. The run is timed a second time with its undo record, which keeps every replaced file
// and checksums the old and the new content. Each is timed twice, in opposite order, into fresh
// copies of the game folder, and the best time counts. The folders lie on the disk:
// $CARINSTALLER_BENCH_DIR, else /var/tmp, else the working folder, whichever is first not a RAM
// disk.
#include "catalogue/Catalogue.h"
#include "install/InstallFiles.h"
#include "install/InstallPlan.h"
#include "platform/FileSystem.h"
#include "undo/UndoRecorder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int FolderFiles = 10'000;
constexpr int TextureCount = 100;
constexpr long TmpfsMagic = 0x01021994;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void writeFile(const fs::path& path, std::size_t size, char fill)
{
    std::ofstream out(path, std::ios::binary);
    const std::string block(1 << 20, fill);
    for (std::size_t left = size; left > 0;) {
        const std::size_t now = std::min(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(now));
        left -= now;
    }
}

std::string mixedCase(std::string name, std::mt19937& random)
{
    for (char& c : name) {
        if ((random() & 1) != 0)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

fs::path benchFolder()
{
    std::vector<fs::path> candidates;
    if (const char* chosen = std::getenv("CARINSTALLER_BENCH_DIR"); chosen && *chosen)
        candidates.emplace_back(chosen);
    candidates.emplace_back("/var/tmp");
    candidates.push_back(fs::current_path());
    for (const auto& candidate : candidates) {
        struct statfs info = {};
        if (::statfs(candidate.c_str(), &info) == 0 && info.f_type != TmpfsMagic)
            return candidate;
    }
    return fs::current_path();
}

// A game folder as it is shipped: the stock model names in the game's own (upper) case among
// filler files, so every target is found by a lookup without regard to case.
void makeGame(const fs::path& game)
{
    std::mt19937 random(7);
    fs::create_directories(game / "MODELS");
    fs::create_directories(game / "Maps");
    int models = 0;
    for (int row = 0; row < catalogue::CatalogRowCount; ++row) {
        catalogue::CatalogLookup lookup;
        lookup.SelectedIndex = row;
        lookup.SelectCatalogEntry();
        for (const std::string* name :
             {&lookup.CurrentEntry.PrimaryModel, &lookup.CurrentEntry.SecondaryModel,
              &lookup.CurrentEntry.CrashModel}) {
            if (name->empty())
                continue;
            std::string upper = *name;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!fs::exists(game / "MODELS" / upper)) {
                std::ofstream(game / "MODELS" / upper) << "stock";
                ++models;
            }
        }
    }
    char name[32];
    for (int i = models; i < FolderFiles; ++i) {
        std::snprintf(name, sizeof name, "filler%05d.4ds", i);
        std::ofstream(game / "MODELS" / mixedCase(name, random)) << 'x';
    }
    for (int i = 0; i < TextureCount; ++i) {
        std::snprintf(name, sizeof name, "TEX%03d.BMP", i);
        std::ofstream(game / "Maps" / name) << "stock";
    }
    for (int i = TextureCount; i < FolderFiles; ++i) {
        std::snprintf(name, sizeof name, "filler%05d.bmp", i);
        std::ofstream(game / "Maps" / mixedCase(name, random)) << 'x';
    }
}

int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    if (status != 0)
        std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
    return status;
}

std::string quoted(const fs::path& path)
{
    // Appended, not `"'" + ...`: GCC 12 at -O3 warns falsely (-Wrestrict) about that insert.
    std::string text(1, '\'');
    text += path.native();
    text += '\'';
    return text;
}

} // namespace

int main()
{
    std::string pattern = (benchFolder() / "carinstaller-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    const fs::path package = root / "package";
    fs::create_directories(package / "models");
    fs::create_directories(package / "maps");
    writeFile(package / "models/car.4ds", 8u << 20, 'm');
    writeFile(package / "models/crash.4ds", 2u << 20, 'c');
    install::InstallInput input;
    input.PackageDir = package.string() + "/";
    input.ModelSource = input.PackageDir + "models\\car.4ds";
    input.CrashModelSource = input.PackageDir + "models\\crash.4ds";
    char name[32];
    for (int i = 0; i < TextureCount; ++i) {
        std::snprintf(name, sizeof name, "tex%03d.bmp", i);
        writeFile(package / "maps" / name, 1u << 20, static_cast<char>('a' + i % 26));
        input.MapFiles.emplace_back(name);
    }
    for (int row = 0; row < catalogue::CatalogRowCount; ++row)
        input.SelectedRows.push_back(row);

    std::printf("bench folder %s\n", root.c_str());
    platform::FileSystem fileSystem(root / "prefix", root);
    input.GameFolder = (root / "template").string() + "/";
    makeGame(root / "template");

    // The baseline's sources: a hard link to each planned source under the name its target
    // has in the game, so one cp reads the same files and writes the same bytes to the same
    // names as the run.
    const install::InstallPlan plan = install::planInstallation(fileSystem, input);
    const fs::path links = root / "links";
    std::uintmax_t bytes = 0;
    for (const auto& copy : plan.Copies) {
        const fs::path relative = copy.File.HostTarget.lexically_relative(root / "template");
        fs::create_directories((links / relative).parent_path());
        fs::create_hard_link(copy.HostSource, links / relative);
        bytes += copy.Size;
    }

    // Two rounds in opposite order, each into a fresh copy of the game; the best time counts.
    double installSeconds = 1e9;
    double cpSyncSeconds = 1e9;
    double cpSeconds = 1e9;
    double recordedSeconds = 1e9;
    int failed = 0;
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 4; ++step) {
            const int which = round == 0 ? step : 3 - step;
            const fs::path game = root / ("game-" + std::to_string(round) + std::to_string(which));
            fs::copy(root / "template", game, fs::copy_options::recursive);
            ::sync();
            const auto start = Clock::now();
            if (which == 0) {
                input.GameFolder = game.string() + "/";
                install::InstallFiles(fileSystem, input);
                installSeconds = std::min(installSeconds, secondsSince(start));
            } else if (which == 1) {
                failed |= run("cp -r " + quoted(links) + "/. " + quoted(game) + " && sync");
                cpSyncSeconds = std::min(cpSyncSeconds, secondsSince(start));
            } else if (which == 2) {
                failed |= run("cp -r " + quoted(links) + "/. " + quoted(game));
                cpSeconds = std::min(cpSeconds, secondsSince(start));
            } else {
                input.GameFolder = game.string() + "/";
                undo::UndoRecorder recorder(fileSystem, input.GameFolder, "bench", {});
                install::InstallFiles(fileSystem, input, nullptr, &recorder);
                recordedSeconds = std::min(recordedSeconds, secondsSince(start));
            }
            ::sync();
            fs::remove_all(game);
        }
    }

    std::error_code ignored;
    fs::remove_all(root, ignored);

    std::printf("multiple mode, %zu files, %.0f MB into folders of %d files each\n",
                plan.Copies.size(), static_cast<double>(bytes) / (1 << 20), FolderFiles);
    std::printf("InstallFiles (durable):  %7.3f s (best of two)\n", installSeconds);
    std::printf("cp + sync:               %7.3f s   InstallFiles / (cp + sync) = %.2fx\n",
                cpSyncSeconds, installSeconds / cpSyncSeconds);
    std::printf("cp alone (not durable):  %7.3f s   InstallFiles / cp          = %.2fx\n",
                cpSeconds, installSeconds / cpSeconds);
    std::printf("with the undo record:    %7.3f s   recorded / InstallFiles    = %.2fx\n",
                recordedSeconds, recordedSeconds / installSeconds);
    return failed == 0 ? 0 : 1;
}
