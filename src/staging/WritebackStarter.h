// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace staging {

// Starts writing files back to disk on a thread of its own, while the next files are copied:
// on a busy disk, starting the write-back waits for the device, and the copy must not wait
// with it. What is left when the object goes is left to the flush that follows.
class WritebackStarter final
{
public:
    WritebackStarter();
    ~WritebackStarter();
    WritebackStarter(const WritebackStarter&) = delete;
    WritebackStarter& operator=(const WritebackStarter&) = delete;

    // Takes over a descriptor of a file whose content is complete.
    void add(int fd);

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<int> m_files;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace staging
