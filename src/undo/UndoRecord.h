// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace undo {

/// What a content field holds besides a SHA-256: no file, or not noted (the run ended first).
inline constexpr std::string_view NoFile = "-";
inline constexpr std::string_view NotNoted = "?";

/// One file that a run wrote into the game folder.
struct UndoEntry
{
    /// Relative to the game folder, Windows-1252, '\' between the parts.
    std::string Path;
    /// SHA-256 of the content before the run, or NoFile when the run created the file; the
    /// content itself is kept in the record (see keptName).
    std::string Old;
    /// SHA-256 of what the run put there, NoFile, or NotNoted.
    std::string New;
};

/// A folder that a run wrote files into, as the file system knew it then: an undo writes only
/// into the same folder, wherever the links the player made lead.
struct WrittenFolder
{
    /// Relative to the game folder, as the entries' paths spell it ("" for the game folder).
    std::string Path;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
};

/// The undo record of one committed run, as its manifest holds it.
struct UndoRecord
{
    int Number = 0;
    /// When the run committed, "YYYY-MM-DD HH:MM:SS UTC".
    std::string Date;
    std::string ModCarName;
    /// The replaced cars as the car lists showed them, "name (index)".
    std::vector<std::string> ReplacedCars;
    /// Folders, relative to the game folder, that did not exist before the run; an undo takes
    /// those away that are empty again.
    std::vector<std::string> CreatedFolders;
    std::vector<UndoEntry> Files;
    /// The folders the entries were written into; records made before these were noted have
    /// none, and are undone only inside the game folder's real path.
    std::vector<WrittenFolder> WrittenFolders;

    /// The note of an entry's folder, or none.
    const WrittenFolder* writtenFolderOf(std::string_view entryPath) const;

    /// The name, inside the record's folder, of entry i's previous content.
    static std::string keptName(std::size_t i);
};

/// The catalogue index of a replaced car as the record names it, "name (index)"; none when the
/// name ends in no index.
std::optional<int> replacedCarIndex(std::string_view replaced);

/// The manifest file of a record folder.
inline constexpr std::string_view ManifestName = "manifest";

/// The folder part of an entry's path, "" for a file in the game folder itself.
std::string_view folderOfEntry(std::string_view entryPath);

std::string formatManifest(const UndoRecord& record);

/// Reads a manifest; throws platform::InOutError when it is damaged or names a path that
/// leaves the game folder.
UndoRecord parseManifest(std::string_view text, int number);

} // namespace undo
