// SPDX-License-Identifier: MIT
#include "staging/WritebackStarter.h"

#include <fcntl.h>
#include <unistd.h>

namespace staging {

// Runs a single worker over a queue of descriptors. add() queues one under the mutex and wakes
// work(), which takes it out, starts its write-back and closes it; the destructor stops the thread
// before it closes what is still queued.
WritebackStarter::WritebackStarter() : m_thread([this] { work(); }) {}

WritebackStarter::~WritebackStarter()
{
    {
        const std::lock_guard hold(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
    for (const int fd : m_files)
        ::close(fd);
}

void WritebackStarter::add(int fd)
{
    {
        const std::lock_guard hold(m_mutex);
        m_files.push_back(fd);
    }
    m_wake.notify_one();
}

void WritebackStarter::work()
{
    std::unique_lock hold(m_mutex);
    for (;;) {
        m_wake.wait(hold, [this] { return m_stop || !m_files.empty(); });
        if (m_stop)
            return;
        const int fd = m_files.front();
        m_files.pop_front();
        // Released during the slow calls, so that add() need not wait for the device.
        hold.unlock();
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(fd);
        hold.lock();
    }
}

} // namespace staging
