// SPDX-License-Identifier: MIT
#include "undo/BackgroundChecksums.h"

#include "platform/InOutError.h"
#include "undo/Sha256.h"
#include "undo/UndoRecord.h"

#include <algorithm>

namespace undo {

// Hashes a list of files on several threads while the caller does other work. add() fills the
// list, start() launches the workers, and wait() joins them and returns the sums, each at the
// index add() gave. Call add() only before start(), since the workers read the list without a
// lock.
BackgroundChecksums::~BackgroundChecksums()
{
    join();
}

std::size_t BackgroundChecksums::add(std::filesystem::path file)
{
    m_files.push_back(std::move(file));
    return m_files.size() - 1;
}

void BackgroundChecksums::start()
{
    // The slots exist before any thread runs, so a worker only writes to its own index.
    m_sums.assign(m_files.size(), {});
    m_errors.assign(m_files.size(), {});
    // One thread is the caller's, which copies meanwhile.
    const std::size_t threads =
        std::min<std::size_t>(m_files.size(), std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

void BackgroundChecksums::work()
{
    for (std::size_t i = m_next++; i < m_files.size(); i = m_next++) {
        try {
            const auto sum = sha256OfFile(m_files[i]);
            m_sums[i] = sum ? *sum : std::string(NoFile);
        } catch (const platform::InOutError& error) {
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
    // The first error in list order is thrown, whichever happened first.
    for (const std::string& error : m_errors) {
        if (!error.empty())
            throw platform::InOutError(error);
    }
    return std::move(m_sums);
}

} // namespace undo
