// Times a multiple-mode installation over all 169 cars (8 MB model, 2 MB crash model, 100
// textures of 1 MB) into a game folder whose models and maps folders hold 10,000 files each in
// mixed letter case, against cp copying the same bytes to the same names followed by sync, and
// against cp alone. The folders lie on the disk: $CARINSTALLER_BENCH_DIR, else /var/tmp, else
// the working folder, whichever is first not a RAM disk.
#include "catalogue/Catalogue.h"
#include "install/InstallFiles.h"
#include "platform/FileSystem.h"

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
    return "'" + path.string() + "'";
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

    for (const char* game : {"game-install", "game-cp-sync", "game-cp"})
        makeGame(root / game);
    std::printf("bench folder %s\n", root.c_str());

    platform::FileSystem fileSystem(root / "prefix", root);
    input.GameFolder = (root / "game-install").string() + "/";
    ::sync();
    const auto installStart = Clock::now();
    const install::InstallResult result = install::InstallFiles(fileSystem, input);
    const double installSeconds = secondsSince(installStart);

    // The baseline's sources: one hard link per written file, under the name the run wrote,
    // so one cp copies the same bytes to the same names.
    const fs::path links = root / "links";
    std::uintmax_t bytes = 0;
    for (const auto& file : result.Written) {
        const fs::path relative = file.HostTarget.lexically_relative(root / "game-install");
        fs::create_directories((links / relative).parent_path());
        fs::create_hard_link(file.HostTarget, links / relative);
        bytes += fs::file_size(file.HostTarget);
    }
    ::sync();

    const auto cpSyncStart = Clock::now();
    int failed = run("cp -r " + quoted(links) + "/. " + quoted(root / "game-cp-sync") + " && sync");
    const double cpSyncSeconds = secondsSince(cpSyncStart);
    ::sync();

    const auto cpStart = Clock::now();
    failed |= run("cp -r " + quoted(links) + "/. " + quoted(root / "game-cp"));
    const double cpSeconds = secondsSince(cpStart);
    ::sync();

    std::error_code ignored;
    fs::remove_all(root, ignored);

    std::printf("multiple mode, %zu files, %.0f MB into folders of %d files each\n",
                result.Written.size(), static_cast<double>(bytes) / (1 << 20), FolderFiles);
    std::printf("InstallFiles (durable):  %7.3f s\n", installSeconds);
    std::printf("cp + sync:               %7.3f s   InstallFiles / (cp + sync) = %.2fx\n",
                cpSyncSeconds, installSeconds / cpSyncSeconds);
    std::printf("cp alone (not durable):  %7.3f s   InstallFiles / cp          = %.2fx\n",
                cpSeconds, installSeconds / cpSeconds);
    return failed == 0 ? 0 : 1;
}
