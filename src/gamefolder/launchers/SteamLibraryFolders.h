// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launchers {

/// The library folders that a Steam libraryfolders.vdf lists, in the file's order. The current
/// format gives each numbered entry a section with its "path"; the older one gives the path as
/// the numbered entry's value. Entries that name no absolute path are passed over. Nothing when
/// the text cannot be read as key-value text or holds no section of libraries.
std::optional<std::vector<std::string>> steamLibraryFolders(std::string_view vdfText);

} // namespace launchers
