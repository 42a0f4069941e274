// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Utf8Text.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace gamefolder {

/// One line of the folder list. Texts are UTF-8, so names outside the Windows code page show.
struct FolderEntry
{
    /// "C:\" or "/" for the root, otherwise the folder's name.
    platform::Utf8Text Name;
    /// Indentation: 0 for the root, one more per level below it.
    int Level = 0;
    /// On the path from the root to the current folder, the current folder included.
    bool OnPath = false;
};

/// One entry of the drive selector: a drive letter of the prefix, or the host's root.
struct BrowserDrive
{
    /// "C:" for a drive, "/" for the host root.
    platform::Utf8Text Name;
    std::filesystem::path Root;
};

/// The folder browser's model: a drive and the folders below its root, listed as the folders
/// on the path from the root to the current folder followed by the current folder's
/// sub-folders. It works on host paths, so every folder can be listed and chosen whatever
/// its name; only the reported text is in Windows form.
class FolderBrowser
{
public:
    /// Drives are the letters of the prefix's dosdevices folder, then the host root "/".
    explicit FolderBrowser(const std::filesystem::path& winePrefix);

    const std::vector<BrowserDrive>& drives() const { return m_drives; }
    std::size_t currentDrive() const { return m_drive; }
    const std::vector<FolderEntry>& entries() const { return m_entries; }
    /// The line of the current folder.
    std::size_t currentEntry() const { return m_path.size(); }

    /// Goes to the root of drive C, or to "/" when the prefix has no drive C that opens.
    void goHome();
    /// Goes to a drive's root. Throws platform::InOutError when it cannot be opened; the
    /// browser then stays where it was.
    void chooseDrive(std::size_t drive);
    /// Opens a line: one on the path goes back up to that folder, a sub-folder goes down into
    /// it. Throws platform::InOutError as chooseDrive does.
    void open(std::size_t entry);

    /// The current folder as Windows reports it: "C:\" for a root, "C:\Games\Torvane" below
    /// it; host folders as "/" and "/home/user/Games".
    platform::Utf8Text currentFolder() const;
    /// What follows the current folder's text to make it a folder path: "\" on a drive, "/"
    /// for a host folder.
    char separator() const;
    std::filesystem::path hostFolder() const;

private:
    void goTo(std::size_t drive, std::vector<std::string> path);
    platform::Utf8Text folderText(std::size_t drive, const std::vector<std::string>& path) const;
    std::filesystem::path hostOf(std::size_t drive, const std::vector<std::string>& path) const;

    std::vector<BrowserDrive> m_drives;
    std::size_t m_drive = 0;
    // Host names of the folders from the drive root down to the current folder.
    std::vector<std::string> m_path;
    std::vector<FolderEntry> m_entries;
};

} // namespace gamefolder
