// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/CatalogEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace job {

/// The cars a run replaces: every car among the selected rows of the multiple selection (make
/// headers and separators passed over), or, without any, the one car of the current entry.
std::vector<catalogue::CatalogEntry> carsToReplace(const std::vector<int>& selectedRows,
                                                   const catalogue::CatalogEntry& currentEntry);

/// Whether the input names a car: one among the selected rows, or, without any, a chosen row
/// (-1 none) that is a car and not a make header or separator.
bool carChosen(const std::vector<int>& selectedRows, int chosenRow);

/// Whether a car to be replaced has its stock model in the game folder: the model backup is
/// offered then.
bool stockModelInGame(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                      const std::vector<catalogue::CatalogEntry>& cars);

/// Whether a car to be replaced has one of its stock sounds in the game folder: the sound
/// backup is offered then.
bool stockSoundInGame(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                      const std::vector<catalogue::CatalogEntry>& cars);

/// The entry of a list that offers "Standard" (entry 0) and then the files: 0 for
/// "Standard", 1 + the file's place for a file of that name (letter case counts only between
/// two files that differ in nothing else); nothing for a name the list does not hold.
std::optional<int> choiceEntry(const std::vector<std::string>& files, std::string_view name);

} // namespace job
