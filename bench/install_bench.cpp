// SPDX-License-Identifier: MIT
// Times the whole installation as the user waits for it, through the core entry the window
// runs (plan, stage, one flush, commit, car list, texture lists, undo record): multiple mode
// over every car row (8 MB model, 2 MB crash model, 100 textures of 1 MB) into a game folder
// whose models and maps folders hold 10,000 files each in mixed letter case, against cp copying
// the same bytes to the same names followed by sync (cp reads the run's own source files through
// hard links named like the targets). Also one car, and every car again into a game where each
// target exists, also with the game's files out of memory (as after a restart: what the run
// reads of them comes from disk); and two undos, with their check, the game's files out of
// memory: of every car over a game where every target existed (the record keeps each old
// file), of every car installed as two installations (half the cars each) and undone together,
// and of one car. Pairs of runs into fresh copies of the game, alternating which goes
// first; every pair is printed, the median and the worst pair count. The folders lie on the disk:
// $CARINSTALLER_BENCH_DIR, else /var/tmp, else the working folder, whichever is first not a RAM
// disk.
//   install_bench [--phases] [--only=N] [PAIRS]   (5 pairs by default; --phases times each
//                                   phase of every timed run; --only=N runs the Nth case alone)
#include "CarPackage.h"
#include "catalogue/Catalogue.h"
#include "install/InstallPlan.h"
#include "job/InstallJob.h"
#include "job/InstallRequest.h"
#include "platform/FileSystem.h"
#include "staging/InstallProgress.h"
#include "TempFolder.h"
#include "undo/UndoJob.h"

#include <algorithm>
#include <vector>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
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
        lookup.selectCatalogEntry();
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The moments of one run, for --phases: the job's own ("record", "swap", "end") and its
// progress (the first staged file, the flush).
class PhaseClock final : public staging::InstallProgress
{
public:
    void start() { m_marks = {{"start", Clock::now()}}; }
    void mark(std::string_view name) { m_marks.emplace_back(std::string(name), Clock::now()); }
    void copying(std::string_view, std::uint64_t done, std::uint64_t total) override
    {
        if (!m_copying) {
            m_copying = true;
            mark("staged");
        }
        // The last file staged: what follows until the flush is the wait for the checksums
        // and the writing of the record.
        if (done == total)
            mark("sums");
    }
    void flushing() override { mark("flush"); }

    // The time from each moment to the next, named by what runs then.
    std::string text(const std::vector<std::pair<std::string, std::string>>& names) const
    {
        std::string line;
        char item[96];
        for (std::size_t i = 0; i + 1 < m_marks.size(); ++i) {
            std::string name = m_marks[i].first;
            for (const auto& [mark, phase] : names) {
                if (mark == m_marks[i].first)
                    name = phase;
            }
            std::snprintf(
                item, sizeof item, "%s%s %.3f", line.empty() ? "" : ", ", name.c_str(),
                std::chrono::duration<double>(m_marks[i + 1].second - m_marks[i].second).count());
            line += item;
        }
        return line;
    }
    void reset() { m_copying = false; }

private:
    std::vector<std::pair<std::string, Clock::time_point>> m_marks;
    bool m_copying = false;
};

// What each moment of an installation begins.
const std::vector<std::pair<std::string, std::string>> InstallPhases = {
    {"start", "plan"},  {"record", "keep"}, {"staged", "stage"}, {"sums", "checksums"},
    {"flush", "flush"}, {"swap", "commit"}, {"end", "note"}};
const std::vector<std::pair<std::string, std::string>> UndoPhases = {{"start", "check"},
                                                                     {"planned", "put back"}};

// One figure: the job against its baseline in pairs of fresh game folders, the order of the
// two alternating from pair to pair.
struct Scenario
{
    const char* name;
    job::InstallJobInput input;
    // Installations run untimed on each fresh game before each timed run, and before the
    // baseline, which copies over the files they left.
    int installedBefore = 0;
    // The timed run is the undo of the newest installations, forced, with its check.
    bool undo = false;
    // The game's files are put out of memory before each timed run, as they are once the
    // installations before lie a while back: whatever the run reads of them comes from disk.
    bool cold = false;
    // Installations run untimed after those, into the same game.
    std::vector<job::InstallJobInput> then = {};
    // How many of the newest installations the undo undoes.
    int undone = 1;
};

// Drops the cached pages of every file under a folder (clean once synced), and only those: the
// machine may be shared.
void forget(const fs::path& folder)
{
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file() || item.is_symlink())
            continue;
        const int fd = ::open(item.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

class Bench final
{
public:
    Bench(fs::path root, bool phases)
        : m_root(std::move(root)), m_fs(m_root / "prefix", m_root), m_phases(phases)
    {
    }

    // The baseline's sources: a hard link to each planned source under the name its target
    // has in the game, so one cp reads the same files and writes the same bytes to the same
    // names as the run.
    fs::path baselineOf(const Scenario& scenario, std::uintmax_t& bytes, std::size_t& files)
    {
        install::InstallInput input = scenario.input.Install;
        input.GameFolder = (m_root / "template").string() + "/";
        const staging::InstallPlan plan = install::planInstallation(m_fs, input);
        const fs::path links = m_root / ("links-" + std::to_string(m_scenarios++));
        bytes = 0;
        for (const auto& copy : plan.Copies) {
            const fs::path relative = copy.File.HostTarget.lexically_relative(m_root / "template");
            fs::create_directories((links / relative).parent_path());
            fs::create_hard_link(copy.HostSource, links / relative);
            bytes += copy.Size;
        }
        files = plan.Copies.size();
        return links;
    }

    bool timed(const Scenario& scenario, job::InstallJobInput& input, std::string& phases)
    {
        m_clock.reset();
        m_clock.start();
        bool ok = true;
        if (scenario.undo) {
            undo::UndoJob undoing(m_fs, input.Install.GameFolder);
            // A fresh game's records are numbered from 1.
            const int installed = scenario.installedBefore + static_cast<int>(scenario.then.size());
            const auto plan = undoing.plan(installed - scenario.undone + 1);
            m_clock.mark("planned");
            const auto result = plan ? undoing.run(true) : platform::Result<int>(plan.failure());
            if (!result) {
                std::fprintf(stderr, "%s\n", result.failure().text().c_str());
                ok = false;
            }
        } else {
            job::InstallJobSeams seams;
            seams.Phase = [this](std::string_view name) { m_clock.mark(name); };
            const auto result = job::InstallJob(m_fs, seams).run(input, &m_clock);
            if (!result) {
                std::fprintf(stderr, "%s\n", result.failure().text().c_str());
                ok = false;
            }
        }
        m_clock.mark("done");
        phases = m_clock.text(scenario.undo ? UndoPhases : InstallPhases);
        return ok;
    }

    bool time(const Scenario& scenario, int pairs)
    {
        std::uintmax_t bytes = 0;
        std::size_t files = 0;
        const fs::path links = baselineOf(scenario, bytes, files);
        std::vector<double> jobs;
        std::vector<double> baselines;
        std::vector<std::string> phases;
        bool failed = false;
        std::printf("%s: %zu files, %.0f MB\n", scenario.name, files,
                    static_cast<double>(bytes) / (1 << 20));
        for (int pair = 0; pair < pairs; ++pair) {
            const bool jobFirst = pair % 2 == 0;
            for (int step = 0; step < 2; ++step) {
                const bool timeJob = (step == 0) == jobFirst;
                const fs::path game = m_root / "game";
                fs::copy(m_root / "template", game, fs::copy_options::recursive);
                job::InstallJobInput input = scenario.input;
                input.Install.GameFolder = game.string() + "/";
                for (int i = 0; i < scenario.installedBefore; ++i)
                    failed |= !job::InstallJob(m_fs).run(input).ok();
                for (job::InstallJobInput then : scenario.then) {
                    then.Install.GameFolder = input.Install.GameFolder;
                    failed |= !job::InstallJob(m_fs).run(then).ok();
                }
                ::sync();
                if (scenario.cold)
                    forget(game);
                const auto start = Clock::now();
                if (timeJob) {
                    std::string line;
                    failed |= !timed(scenario, input, line);
                    jobs.push_back(secondsSince(start));
                    phases.push_back(std::move(line));
                } else {
                    failed |=
                        run("cp -r " + quoted(links) + "/. " + quoted(game) + " && sync") != 0;
                    baselines.push_back(secondsSince(start));
                }
                fs::remove_all(game);
                ::sync();
            }
            std::printf("  pair %d (%s first): job %.3f s, cp + sync %.3f s, %.2fx\n", pair + 1,
                        jobFirst ? "job" : "cp", jobs.back(), baselines.back(),
                        jobs.back() / baselines.back());
            if (m_phases)
                std::printf("    phases (s): %s\n", phases.back().c_str());
        }
        std::vector<double> ratios;
        std::size_t worst = 0;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            ratios.push_back(jobs[i] / baselines[i]);
            if (ratios[i] > ratios[worst])
                worst = i;
        }
        const double job = median(jobs);
        const double baseline = median(baselines);
        std::printf("  whole job %.3f s, cp + sync %.3f s (medians of %d pairs): "
                    "job / (cp + sync) = %.2fx; worst pair %.2fx (pair %zu)\n",
                    job, baseline, pairs, job / baseline, ratios[worst], worst + 1);
        if (m_phases)
            std::printf("  phases of the worst pair (s): %s\n", phases[worst].c_str());
        return !failed;
    }

private:
    fs::path m_root;
    platform::FileSystem m_fs;
    bool m_phases = false;
    PhaseClock m_clock;
    int m_scenarios = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bool phases = false;
    int pairs = 5;
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--phases")
            phases = true;
        else if (std::string(argv[i]).starts_with("--only="))
            only = std::atoi(argv[i] + 7);
        else
            pairs = std::max(1, std::atoi(argv[i]));
    }
    const testsupport::TempFolder scratch("bench", benchFolder());
    const fs::path& root = scratch.path();
    testsupport::CarPackage package;
    package.Credits = "Bench Roadster";
    package.Model.Content = std::string(8u << 20, 'm');
    package.CrashModel.Content = std::string(2u << 20, 'c');
    package.Textures.clear();
    char name[32];
    for (int i = 0; i < TextureCount; ++i) {
        std::snprintf(name, sizeof name, "tex%03d.bmp", i);
        package.Textures.push_back({name, std::string(1u << 20, static_cast<char>('a' + i % 26))});
    }
    package.write(root / "package");
    // On disk now: the requests need the names only, and the runs the memory.
    for (testsupport::PackageFile* file : {&package.Model, &package.CrashModel})
        std::string().swap(file->Content);
    for (testsupport::PackageFile& texture : package.Textures)
        std::string().swap(texture.Content);
    // The requests as the window makes them: every car row in multiple mode, and one car of a
    // package without a crash model.
    const platform::FileSystem fileSystem(root / "prefix", root);
    const auto resolved = [&](bool crash, std::vector<int> cars) {
        testsupport::CarPackage asked = package;
        if (!crash)
            asked.CrashModel = {};
        const auto request = asked.request((root / "package").string() + "/",
                                           (root / "template").string() + "/", std::move(cars));
        auto input = job::resolveInstallRequest(fileSystem, request).Input;
        if (!input) {
            std::fprintf(stderr, "the bench's request is refused\n");
            std::exit(1);
        }
        return *input;
    };
    std::vector<int> rows(catalogue::CatalogRowCount);
    for (int row = 0; row < catalogue::CatalogRowCount; ++row)
        rows[static_cast<std::size_t>(row)] = row;
    const job::InstallJobInput all = resolved(true, rows);
    const auto half = rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2);
    const job::InstallJobInput firstHalf = resolved(true, {rows.begin(), half});
    const job::InstallJobInput secondHalf = resolved(true, {half, rows.end()});
    const job::InstallJobInput one = resolved(false, {1});

    std::printf(
        "bench folder %s; the whole job as the window runs it (plan, stage, flush, commit,\n"
        "car list, texture lists, undo record) against cp of the same bytes to the same\n"
        "names + sync; targets: every car and each undo at most 1.0x median, the re-install\n"
        "at most 1.0x median and 1.5x in its worst pair\n",
        root.c_str());
    makeGame(root / "template");
    Bench bench(root, phases);
    const Scenario scenarios[] = {
        {.name = "every car row, multiple mode, into folders of 10,000 files", .input = all},
        {.name = "one car (one model, 100 textures)", .input = one},
        {.name = "every car row again, every target there (the record keeps each old file)",
         .input = all,
         .installedBefore = 1},
        {.name = "the same, the game's files out of memory",
         .input = all,
         .installedBefore = 1,
         .cold = true},
        {.name = "undo of every car row over a game where every target existed, its check "
                 "included, the game's files out of memory",
         .input = all,
         .installedBefore = 2,
         .undo = true,
         .cold = true},
        {.name = "undo of one car, the game's files out of memory",
         .input = one,
         .installedBefore = 1,
         .undo = true,
         .cold = true},
        {.name = "undo of every car row installed as two installations of half the rows each, "
                 "over a game where every target existed, undone together, the game's files "
                 "out of memory",
         .input = all,
         .installedBefore = 1,
         .undo = true,
         .cold = true,
         .then = {firstHalf, secondHalf},
         .undone = 2},
    };
    bool ok = true;
    for (std::size_t i = 0; i < std::size(scenarios); ++i) {
        if (only == 0 || only == static_cast<int>(i) + 1)
            ok = bench.time(scenarios[i], pairs) && ok;
    }
    return ok ? 0 : 1;
}
