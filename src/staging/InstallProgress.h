// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace staging {

/// Told how far a run is; the window shows it. Called on the run's thread.
class InstallProgress
{
public:
    virtual ~InstallProgress() = default;

    /// Copying into target (a wizard path); bytes done of all bytes the run copies.
    virtual void copying(std::string_view target, std::uint64_t done, std::uint64_t total) = 0;
    /// Every file is written; the run waits for the disk.
    virtual void flushing() = 0;
};

} // namespace staging
