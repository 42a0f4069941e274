// SPDX-License-Identifier: MIT
#pragma once

#include "staging/InstallProgress.h"

#include <cstdint>
#include <mutex>
#include <string>

/// The progress of a run on another thread, kept for the window's thread to show: the run
/// tells it, the window's timer hands the latest figures on.
class RunProgress final : public staging::InstallProgress
{
public:
    void copying(std::string_view target, std::uint64_t done, std::uint64_t total) override;
    void flushing() override;

    /// Tells the shown progress what changed since the last call; on the window's thread.
    void showOn(staging::InstallProgress& shown);

private:
    std::mutex m_mutex;
    std::string m_target;
    std::uint64_t m_done = 0;
    std::uint64_t m_total = 0;
    bool m_flushing = false;
    bool m_changed = false;
};
