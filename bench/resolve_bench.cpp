// SPDX-License-Identifier: MIT
// Times case-insensitive lookups in a folder of 10,000 files: one FileSystem for all of them
// against a fresh FileSystem per lookup, which has to read the folder every time.
#include "BenchFixture.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int FileCount = 10'000;
constexpr int LookupCount = 10'000;
constexpr int CopyCount = 200;
// The fresh-object run stops after this long; its per-lookup time is what counts.
constexpr double BaselineBudgetSeconds = 3.0;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main()
{
    const testsupport::TempFolder scratch("resolve-bench");
    const std::filesystem::path& root = scratch.path();
    const auto prefix = root / "prefix";
    const auto folder = prefix / "drive_c" / "Games" / "MODELS";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(prefix / "dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");

    char name[32];
    for (int i = 0; i < FileCount; ++i) {
        std::snprintf(name, sizeof name, "Car%05d.4ds", i);
        std::ofstream(folder / name).put('x');
    }
    std::vector<std::string> lookups;
    lookups.reserve(LookupCount);
    for (int i = 0; i < LookupCount; ++i) {
        std::snprintf(name, sizeof name, "C:\\games\\models\\CAR%05d.4DS", i % FileCount);
        lookups.emplace_back(name);
    }
    std::shuffle(lookups.begin(), lookups.end(), std::mt19937(42));

    int missed = 0;
    platform::FileSystem fs(prefix, root);
    const auto cachedStart = Clock::now();
    for (const auto& path : lookups)
        missed += fs.fileExists(path) ? 0 : 1;
    const double cachedSeconds = secondsSince(cachedStart);

    int baselineDone = 0;
    const auto baselineStart = Clock::now();
    while (baselineDone < LookupCount && secondsSince(baselineStart) < BaselineBudgetSeconds) {
        const platform::FileSystem fresh(prefix, root);
        missed += fresh.fileExists(lookups[static_cast<std::size_t>(baselineDone)]) ? 0 : 1;
        ++baselineDone;
    }
    const double baselineSeconds = secondsSince(baselineStart);

    // The installation's pattern: new files copied into the big folder one after another, each
    // copy looking up a name that is not there yet, in a folder the run has just changed. The
    // baseline neither looks names up nor flushes; most of the difference is the flush to disk
    // that keeps a replaced game file whole across a crash.
    const auto source = root / "source.4ds";
    std::ofstream(source).put('x');
    const std::string sourcePath = source.string();
    const auto copyStart = Clock::now();
    for (int i = 0; i < CopyCount; ++i) {
        std::snprintf(name, sizeof name, "C:\\games\\models\\New%05d.4ds", i);
        try {
            fs.copyFile(sourcePath, name);
        } catch (const platform::InOutError&) {
            ++missed;
        }
    }
    const double copySeconds = secondsSince(copyStart);
    const auto plainStart = Clock::now();
    for (int i = 0; i < CopyCount; ++i) {
        std::snprintf(name, sizeof name, "Plain%05d.4ds", i);
        std::filesystem::copy_file(source, folder / name);
    }
    const double plainSeconds = secondsSince(plainStart);

    const double cachedEach = cachedSeconds / LookupCount * 1e6;
    const double baselineEach = baselineSeconds / baselineDone * 1e6;
    std::printf("folder of %d files, wrong-case lookups through FileSystem::fileExists\n",
                FileCount);
    std::printf("cached (one FileSystem):       %6d lookups in %8.3f s, %9.2f us each\n",
                LookupCount, cachedSeconds, cachedEach);
    std::printf("baseline (FileSystem per call): %5d lookups in %8.3f s, %9.2f us each\n",
                baselineDone, baselineSeconds, baselineEach);
    std::printf("baseline / cached per lookup: %.1fx\n", baselineEach / cachedEach);
    std::printf("%d new files copied in:        FileSystem::copyFile %.3f s, "
                "std::filesystem::copy_file %.3f s (%.1fx)\n",
                CopyCount, copySeconds, plainSeconds, copySeconds / plainSeconds);
    if (missed != 0) {
        std::printf("FAILED: %d lookups found nothing\n", missed);
        return 1;
    }
    return 0;
}
