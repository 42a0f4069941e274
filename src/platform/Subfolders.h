// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

/// The host names (UTF-8) of a host folder's sub-folders, links to folders included and hidden
/// (dot) folders left out, sorted by name without regard to case. Names the Windows code page
/// cannot spell are listed as they are. When the folder cannot be read, error says why and
/// nothing is listed.
std::vector<std::string> listSubfolders(const std::filesystem::path& folder,
                                        std::error_code& error);

} // namespace platform
