// SPDX-License-Identifier: MIT
// Start-up of the wizard, from exec to the first painted frame of its main window, against a
// minimal Qt Widgets program showing one empty window of the same size; and its peak memory,
// once the work its first frame set going has run. The programs carry the same paint probe
// and are built with the same flags; they run alternately on the display in $DISPLAY. The
// wizard opens a full package and finds a game folder with a 169-row car list.
//   startup_bench [pairs]
//   startup_bench --fixture FOLDER   only lays out the package and game folder, for profiling
#include "BenchFixture.h"
#include "TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Sample
{
    double seconds = 0;
    // From exec to the end of the application object's constructor: loading, linking, the
    // connection to the display.
    double toApplication = 0;
    // At the first frame, and once the work it set going has run.
    double peakMiB = 0;
    double settledPeakMiB = 0;
};

long long monotonicNanoseconds()
{
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Runs the program until its probe reports; nothing when it ends or hangs without a report.
std::optional<Sample> runOnce(const std::filesystem::path& program,
                              const std::vector<std::string>& extraEnvironment)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    // The write end stays open in the child under a known number.
    const int childFd = ::fcntl(pipeFds[1], F_DUPFD, 100);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    for (const auto& extra : extraEnvironment)
        environment.push_back(extra);
    environment.push_back("CARINSTALLER_PAINT_PROBE=" + std::to_string(childFd));
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    const long long start = monotonicNanoseconds();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, envp.data());
    ::close(childFd);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }

    std::string report;
    pollfd wait = {pipeFds[0], POLLIN, 0};
    char buffer[128];
    while (::poll(&wait, 1, 30'000) > 0) {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    rusage usage = {};
    ::wait4(child, &status, 0, &usage);

    long long painted = 0;
    long long applicationMade = 0;
    long peakKiB = 0;
    long settledPeakKiB = 0;
    if (std::sscanf(report.c_str(), "%lld %ld %lld %ld", &painted, &peakKiB, &applicationMade,
                    &settledPeakKiB) != 4)
        return std::nullopt;
    return Sample{static_cast<double>(painted - start) / 1e9,
                  static_cast<double>(applicationMade - start) / 1e9, peakKiB / 1024.0,
                  settledPeakKiB / 1024.0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Program
{
    const char* name;
    std::filesystem::path path;
    std::vector<Sample> samples;

    double median(double Sample::*figure) const
    {
        std::vector<double> values;
        for (const Sample& sample : samples)
            values.push_back(sample.*figure);
        return ::median(values);
    }
};

std::vector<benchfixture::CarListRow> stockCarRows(int count)
{
    std::vector<benchfixture::CarListRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"Mod car " + std::to_string(i),
                        {"Stock car " + std::to_string(i), std::to_string(i + 1)}});
    return rows;
}

// The Wine prefix with the game folder and its car list, and the package with the wizard in it.
std::filesystem::path layOut(const std::filesystem::path& root)
{
    const auto here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto prefix = root / "prefix";
    const auto game = prefix / "drive_c" / "Games" / "Torvane";
    const auto package = root / "Roadster";
    benchfixture::writeWinePrefix(prefix, "C:\\Games\\Torvane\\");
    for (const char* folder : {"models", "maps", "sounds", "tables"})
        std::filesystem::create_directories(game / folder);
    benchfixture::writeFile(game / "carchanger" / "cars" / "carlist.sav",
                            benchfixture::carListBytes(stockCarRows(169)));
    benchfixture::writeFullPackage(package, 50, 20, 20);
    // The wizard reads its package from the folder it lies in, as players start it: the start
    // program there, which becomes the window program in the hidden folder beside it.
    const auto wizard = package / "carinstaller";
    std::filesystem::copy_file(CARINSTALLER_START_PROGRAM, wizard);
    std::filesystem::create_directories(package / ".carinstaller");
    std::filesystem::copy_file(here / "carinstaller_probe", package / ".carinstaller" / "wizard");
    return wizard;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 2 && std::string_view(argv[1]) == "--fixture") {
        const auto wizard = layOut(argv[2]);
        std::printf("WINEPREFIX=%s %s\n", (std::filesystem::path(argv[2]) / "prefix").c_str(),
                    wizard.c_str());
        return 0;
    }
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "startup_bench: no DISPLAY (scripts/bench starts an Xvfb)\n");
        return 2;
    }
    testsupport::TempFolder scratch("startup");
    const auto here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The minimal window is the baseline. The window with one label is for reference only:
    // it shows what drawing any text at all (the font configuration, the font, the shaping)
    // adds to the baseline.
    Program programs[] = {{"the wizard", layOut(scratch.path()), {}},
                          {"the minimal window", here / "minimal_window", {}},
                          {"the one-label window", here / "label_window", {}}};
    const std::vector<std::string> environment = {
        "WINEPREFIX=" + (scratch.path() / "prefix").string(), "QT_QPA_PLATFORM=xcb"};
    // One round first to fill the page cache; it does not count. Each round starts with
    // another program, so none always runs right after the same one.
    for (int round = -1; round < pairs; ++round) {
        for (int i = 0; i < 3; ++i) {
            Program& program = programs[(round + 1 + i) % 3];
            const auto sample = runOnce(program.path, environment);
            if (!sample) {
                std::fprintf(stderr, "startup_bench: %s did not report a painted frame\n",
                             program.name);
                return 1;
            }
            if (round >= 0)
                program.samples.push_back(*sample);
        }
    }

    const Program& wizard = programs[0];
    const Program& minimal = programs[1];
    const Program& label = programs[2];
    const auto time = [](const Program& p) { return p.median(&Sample::seconds) * 1e3; };
    const auto peak = [](const Program& p) { return p.median(&Sample::settledPeakMiB); };
    std::printf("start-up to first painted frame: %.2f x (target <= 1.2 x): wizard %.1f ms, "
                "minimal window %.1f ms, median of %d pairs\n",
                time(wizard) / time(minimal), time(wizard), time(minimal), pairs);
    std::printf("  of which up to the application object: wizard %.1f ms, minimal window %.1f ms\n",
                wizard.median(&Sample::toApplication) * 1e3,
                minimal.median(&Sample::toApplication) * 1e3);
    std::printf("start-up peak memory: %.2f x (target <= 1.2 x): wizard %.1f MiB, minimal "
                "window %.1f MiB, median of %d pairs\n",
                peak(wizard) / peak(minimal), peak(wizard), peak(minimal), pairs);
    std::printf("  of which at the first frame: wizard %.1f MiB, minimal window %.1f MiB\n",
                wizard.median(&Sample::peakMiB), minimal.median(&Sample::peakMiB));
    std::printf("for reference, a window with one label: %.2f x in time (%.1f ms), %.2f x in "
                "peak memory (%.1f MiB)\n",
                time(label) / time(minimal), time(label), peak(label) / peak(minimal), peak(label));
    return 0;
}
