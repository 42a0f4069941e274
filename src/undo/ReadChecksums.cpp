// SPDX-License-Identifier: MIT
#include "undo/ReadChecksums.h"

#include "platform/Cp1252.h"
#include "platform/InOutError.h"
#include "undo/Sha256.h"
#include "undo/UndoRecord.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace undo {

namespace {

// Enough to keep a disk busy and a few cores hashing, without crowding a shared machine.
constexpr unsigned MostThreads = 8;

} // namespace

// hardware_concurrency() may answer 0 when it cannot tell, which the clamp lifts to 1. On 16
// cores, 3 files get 3 threads, 100 files get 8, and no files get 0.
std::size_t readingThreads(std::size_t files)
{
    return std::min<std::size_t>(files,
                                 std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads));
}

std::size_t ReadChecksums::add(int folderFd, std::string name, std::string shownName)
{
    m_files.push_back({folderFd, std::move(name), std::move(shownName)});
    return m_files.size() - 1;
}

std::vector<std::string> ReadChecksums::run() const
{
    std::vector<std::string> sums(m_files.size());
    std::vector<int> errors(m_files.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::string buffer(1u << 20, '\0');
        // Each index is claimed once, so the workers write to separate elements of sums and errors
        // and need no lock.
        for (std::size_t i = next++; i < m_files.size(); i = next++) {
            FileChecksum read = checksumAt(m_files[i].FolderFd, m_files[i].Name.c_str(), buffer);
            // Made, not assigned from the views: GCC 12 at -O3 warns falsely (-Wrestrict) about
            // that assignment.
            if (read.Error != 0)
                errors[i] = read.Error;
            else if (read.Kind == platform::EntryKind::Missing)
                sums[i] = std::string(NoFile);
            else if (read.Kind != platform::EntryKind::Regular)
                sums[i] = std::string(NotAFile);
            else
                sums[i] = std::move(read.Sum);
        }
    };
    const std::size_t threads = readingThreads(m_files.size());
    {
        // The jthreads join at the end of this block, so the results are complete before the loop
        // below reads them.
        std::vector<std::jthread> workers;
        // Counts from 1 because the calling thread reads as well: 8 threads means 7 workers here.
        for (std::size_t i = 1; i < threads; ++i)
            workers.emplace_back(work);
        work();
    }
    // Goes by index, not by which thread failed first, so the file named does not depend on
    // timing.
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (errors[i] != 0)
            throw platform::InOutError("Cannot read file \"" + m_files[i].Shown +
                                       "\": " + platform::errorText(errors[i]));
    }
    return sums;
}

} // namespace undo
