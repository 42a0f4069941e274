// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileStamp.h"
#include "records/CarListRow.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace records {

/// The car list file inside a game folder.
inline constexpr std::string_view CarListFileName = "carchanger\\cars\\carlist.sav";

/// The car list in memory, and which game folder's car list file it stands for, so that the
/// bookkeeping never writes one folder's records into another folder's file.
class CarList
{
public:
    const std::vector<CarListRow>& rows() const { return m_rows; }
    std::vector<CarListRow>& rows() { return m_rows; }

    /// Replaces the rows with those of the file. Returns the text for the "I/O Error" box when
    /// there is something to tell: the file does not exist or is not a car list file (the rows
    /// stay as they were), it is damaged (its whole rows are kept), or it cannot be read (the
    /// error, rows unchanged).
    std::optional<std::string> loadCarList(const platform::FileSystem& fs,
                                           std::string_view fileName);

    /// Makes the list the one of this game folder before it is recorded into. Unless the list
    /// already stands for that folder's car list file, it is emptied and that file is read into
    /// it (no file: the list stays empty). Returns the text for the "I/O Error" box when that
    /// file is not a car list file or damaged. Throws InOutError, leaving the list as it was,
    /// when the file exists but cannot be read: that file must not be replaced.
    std::optional<std::string> useGameFolder(const platform::FileSystem& fs,
                                             std::string_view gameFolder);

    /// The file the rows were last read from as it stood just before it was read; none when
    /// no file was read (or none was there).
    const std::optional<platform::FileStamp>& readStamp() const { return m_stamp; }

private:
    std::vector<CarListRow> m_rows;
    // Host path of the file the rows stand for; none until one was read.
    std::optional<std::filesystem::path> m_source;
    std::optional<platform::FileStamp> m_stamp;
};

} // namespace records
