// SPDX-License-Identifier: MIT
#pragma once

#include "staging/WrittenFile.h"

#include <filesystem>

namespace staging {

/// A file of a run at the moment of its commit: the target, the host file that holds its new
/// content until the commit renames it over the target, and the host file that content was
/// copied from (both empty when the target is to be removed instead).
struct StagedFile : WrittenFile
{
    std::filesystem::path Staged;
    std::filesystem::path Source;
};

} // namespace staging
