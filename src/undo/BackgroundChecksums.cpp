// SPDX-License-Identifier: MIT
#include "undo/BackgroundChecksums.h"

#include "platform/InOutError.h"
#include "undo/ReadChecksums.h"
#include "undo/Sha256.h"
#include "undo/UndoRecord.h"

namespace undo {

// Hashes a fixed list of files on several threads. The calls go add(), start(), wait(): start()
// sizes the result lists before any thread runs, the workers fill them, and wait() joins the
// workers and hands the sums over. The destructor joins too, since destroying a joinable
// std::thread ends the program.
BackgroundChecksums::~BackgroundChecksums()
{
    join();
}

std::size_t BackgroundChecksums::add(int folderFd, std::string name, std::string shown)
{
    m_files.push_back({folderFd, std::move(name), std::move(shown)});
    return m_files.size() - 1;
}

void BackgroundChecksums::start()
{
    m_sums.assign(m_files.size(), {});
    m_errors.assign(m_files.size(), {});
    // Every thread reads: the caller's copies meanwhile.
    for (std::size_t i = 0; i < readingThreads(m_files.size()); ++i)
        m_threads.emplace_back([this] { work(); });
}

void BackgroundChecksums::work()
{
    std::string buffer;
    // The atomic counter gives each index to one worker, so the result slots need no lock.
    for (std::size_t i = m_next++; i < m_files.size(); i = m_next++) {
        try {
            const File& file = m_files[i];
            const auto sum = sha256OfFile(file.FolderFd, file.Name, file.Shown, buffer);
            m_sums[i] = sum ? *sum : std::string(NoFile);
        } catch (const platform::InOutError& error) {
            // Kept for wait() to throw: an exception that leaves a thread ends the program.
            m_errors[i] = error.what();
        }
    }
}

void BackgroundChecksums::join()
{
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

std::vector<std::string> BackgroundChecksums::wait()
{
    join();
    for (const std::string& error : m_errors) {
        if (!error.empty())
            throw platform::InOutError(error);
    }
    return std::move(m_sums);
}

} // namespace undo
