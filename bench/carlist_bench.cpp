// SPDX-License-Identifier: MIT
// Loading and saving a car list file of 65,535 rows (the most the file can count) through the
// wizard's car list, beside reading the same bytes from the page cache and, for the save,
// beside writing them plainly and making them durable as the save does.
#include "BenchFixture.h"
#include "TempFolder.h"

#include "platform/FileSystem.h"
#include "records/CarList.h"
#include "records/CarListFormat.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Rows = 65'535;
// An odd count, so that the sorted times have a single middle one, at index 15 / 2 = 7.
constexpr int Repeats = 15;

// The median time of a few runs of work, in seconds.
double medianSeconds(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Reads pieces of up to 64 KiB until read returns 0 at the end of the file or a negative value on
// an error, and returns what it has by then.
std::string readPlain(const std::string& path)
{
    std::string content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[1 << 16];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return content;
}

// The temporary file lies beside the target, so the rename stays within one file system and
// replaces the old file in one step. The fsync comes first, so that the content is on disk before
// the name points to it.
void writePlain(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".plain";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::perror("write");
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
}

// Takes seconds and prints milliseconds: 0.020 against 0.004 shows as 5.0 x, 20.00 ms against
// 4.000 ms. The target is text to print beside them and is not compared.
void report(const char* what, double seconds, const char* baselineName, double baseline,
            const char* target)
{
    std::printf("%s: %.1f x the %s (%.2f ms against %.3f ms); target %s\n", what,
                seconds / baseline, baselineName, seconds * 1e3, baseline * 1e3, target);
}

} // namespace

int main()
{
    testsupport::TempFolder scratch("carlist");
    const auto cars = scratch.path() / "game" / "carchanger" / "cars";
    std::vector<benchfixture::CarListRow> rows;
    // The last text of each row cycles through 1 to 169: row 168 gets 169, and row 169 starts
    // again at 1.
    for (int i = 0; i < Rows; ++i)
        rows.push_back({"Roadster GT " + std::to_string(i),
                        {"Bolt Model B Roadster", std::to_string(i % 169 + 1)}});
    const std::string bytes = benchfixture::carListBytes(rows);
    benchfixture::writeFile(cars / "carlist.sav", bytes);
    const std::string host = (cars / "carlist.sav").string();

    platform::FileSystem fs(scratch.path() / "prefix", scratch.path());
    // The same place as host, but with backslashes after the game folder's part, to be resolved by
    // fs; the plain calls take host.
    const std::string path = (scratch.path() / "game").string() + "/carchanger\\cars\\carlist.sav";
    records::CarList list;
    std::size_t loaded = 0;

    const double read = benchfixture::pageCacheReadSeconds(host);
    // Each run fills a new list, so none starts with rows left by the one before. The count is
    // kept outside the lambda and ends as that of the last run.
    const double load = medianSeconds([&] {
        records::CarList fresh;
        fresh.loadCarList(fs, path);
        loaded = fresh.rows().size();
    });
    // Filled once outside the clock, so that the save times only the encoding and the write
    // through fs.
    list.loadCarList(fs, path);
    // Encoded and written whole, as the installation stages it.
    const double save =
        medianSeconds([&] { fs.writeFile(path, records::encodeCarList(list.rows())); });
    const double plainSave = medianSeconds([&] { writePlain(host, bytes); });
    const bool same = readPlain(host) == bytes;

    std::printf("car list file of %d rows, %zu bytes\n", Rows, bytes.size());
    report("car list load", load, "page-cache read of its bytes", read, "<= 100 ms");
    report("car list save", save, "page-cache read of its bytes", read, "<= 100 ms");
    report("car list save", save, "plain write + fsync + rename of its bytes", plainSave,
           "none, for scale");
    if (loaded != static_cast<std::size_t>(Rows) || !same)
        std::printf("FAILED: %zu rows loaded, saved file %s\n", loaded,
                    same ? "equal" : "different");
    return 0;
}
