// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace launchers {

/// One installed game of Lutris' game library.
struct LutrisRow
{
    std::string Name;
    std::string Slug;
    /// The game's folder (for a Windows game often its Wine prefix).
    std::string Directory;
};

/// What reading pga.db gave.
struct LutrisRows
{
    enum class Outcome
    {
        Read,
        Missing,
        /// Another program holds a lock that keeps readers out; not waited for.
        Busy,
        /// Not a regular file, not a database, or not Lutris' (Reason says which).
        Unreadable,
    };
    Outcome What = Outcome::Missing;
    std::string Reason;
    std::vector<LutrisRow> Rows;
};

/// The installed rows (installed = 1, with a directory) of the games table of Lutris' pga.db,
/// read-only: the file is opened without creating or changing anything, and a lock that another
/// program holds is not waited for.
LutrisRows readLutrisDatabase(const std::filesystem::path& file);

} // namespace launchers
