#pragma once

#include "install/WrittenFile.h"

#include <filesystem>

namespace install {

/// A file of a run at the moment of its commit: the target, and the host file that holds its
/// new content until the commit renames it over the target (empty when the target is to be
/// removed instead).
struct StagedFile : WrittenFile
{
    std::filesystem::path Staged;
};

} // namespace install
