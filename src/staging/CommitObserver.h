// SPDX-License-Identifier: MIT
#pragma once

#include "staging/StagedFile.h"

#include <vector>

namespace staging {

/// Called once every file of a run is staged and durable, just before the first game file is
/// replaced: the last moment at which every target still holds its old content. An exception
/// thrown here ends the run with nothing changed. Each file comes with the staged copy of its
/// new content, which is final by then.
class CommitObserver
{
public:
    virtual ~CommitObserver() = default;

    virtual void beforeCommit(const std::vector<StagedFile>& files) = 0;
    /// Called once every file is in place, before the run notes how they stand: what another
    /// program writes here must not be taken for the run's files.
    virtual void afterCommit() {}
};

} // namespace staging
