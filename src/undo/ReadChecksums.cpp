// SPDX-License-Identifier: MIT
#include "undo/ReadChecksums.h"

#include "platform/Cp1252.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"
#include "undo/Sha256.h"
#include "undo/UndoRecord.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>
#include <unistd.h>

namespace undo {

namespace {

// Enough to keep a disk busy and a few cores hashing, without crowding a shared machine.
constexpr unsigned MostThreads = 8;

// The checksum, NoFile, NotAFile; or an empty answer with the error set.
std::string checksumOf(int folderFd, const std::string& name, std::string& buffer, int& error)
{
    const platform::OpenedFile in = platform::openRegularFileAt(folderFd, name.c_str(), false);
    if (!in) {
        if (in.Error == ENOENT || in.Error == ENOTDIR)
            return std::string(NoFile);
        // No errno although nothing was opened: an entry is there but is not a regular file, which
        // is an answer, not a failure.
        if (in.Error == 0)
            return std::string(NotAFile);
        error = in.Error;
        return {};
    }
    std::string sum;
    if (const int failed = sha256OfDescriptor(in.Fd.get(), buffer, sum)) {
        error = failed;
        return {};
    }
    return sum;
}

} // namespace

std::size_t ReadChecksums::add(int folderFd, std::string name, std::string shownName)
{
    m_files.push_back({folderFd, std::move(name), std::move(shownName)});
    return m_files.size() - 1;
}

std::vector<std::string> ReadChecksums::run() const
{
    // Both lists have their full size before a thread starts, so each worker writes elements of
    // its own without a lock.
    std::vector<std::string> sums(m_files.size());
    std::vector<int> errors(m_files.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::string buffer(1u << 20, '\0');
        // The counter hands out each index once. With 3 files and 2 threads it ends at 5, as each
        // thread takes one index past the end to stop.
        for (std::size_t i = next++; i < m_files.size(); i = next++)
            sums[i] = checksumOf(m_files[i].FolderFd, m_files[i].Name, buffer, errors[i]);
    };
    // hardware_concurrency() may answer 0, which becomes 1. Two files on 16 cores give min(2, 8) =
    // 2 threads, the calling one included.
    const std::size_t threads = std::min<std::size_t>(
        m_files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads));
    {
        // Leaving this block joins the workers, so every sum and error is written before the loop
        // below reads them.
        std::vector<std::jthread> workers;
        for (std::size_t i = 1; i < threads; ++i)
            workers.emplace_back(work);
        work();
    }
    // Looked at only now, so that the file named does not depend on which thread failed first.
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (errors[i] != 0)
            throw platform::InOutError("Cannot read file \"" + m_files[i].Shown +
                                       "\": " + platform::errorText(errors[i]));
    }
    return sums;
}

} // namespace undo
