// SPDX-License-Identifier: MIT
#include "app/RunProgress.h"

// Keeps only the newest figures under one mutex: the run overwrites what the window has not
// fetched yet, and showOn passes on a copy.
void RunProgress::copying(std::string_view target, std::uint64_t done, std::uint64_t total)
{
    const std::lock_guard hold(m_mutex);
    if (m_target != target)
        m_target.assign(target);
    m_done = done;
    m_total = total;
    m_changed = true;
}

void RunProgress::flushing()
{
    const std::lock_guard hold(m_mutex);
    // Stays set, so from here on showOn reports flushing, even after another copying.
    m_flushing = true;
    m_changed = true;
}

void RunProgress::showOn(staging::InstallProgress& shown)
{
    std::string target;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    bool flushing = false;
    {
        const std::lock_guard hold(m_mutex);
        if (!m_changed)
            return;
        m_changed = false;
        target = m_target;
        done = m_done;
        total = m_total;
        flushing = m_flushing;
    }
    // Called with the mutex released, so slow drawing cannot hold up the run.
    if (flushing)
        shown.flushing();
    else
        shown.copying(target, done, total);
}
