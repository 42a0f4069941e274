// SPDX-License-Identifier: MIT
#include "gamefolder/FolderBrowser.h"

#include "platform/Cp1252.h"
#include "platform/InOutError.h"
#include "platform/Subfolders.h"

#include <algorithm>
#include <system_error>

namespace gamefolder {

namespace {

// Models a folder list over host paths while showing drive names and separators in Windows form.
// The constructor collects the drives, and goHome, chooseDrive and open all move through goTo,
// which lists the target folder and rebuilds the lines. m_drive and m_path hold the position, from
// which the reported text and the host path are both derived. The list is empty until one of the
// moves has succeeded.
char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Takes exactly a letter and a colon, so "c:" passes and "c::" does not.
bool isDriveLink(const std::string& name)
{
    return name.size() == 2 && name[1] == ':' &&
           ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
}

bool isHostRoot(const BrowserDrive& drive)
{
    return drive.Name.view() == "/";
}

std::string rootName(const BrowserDrive& drive)
{
    return isHostRoot(drive) ? drive.Name.str() : drive.Name.str() + "\\";
}

} // namespace

FolderBrowser::FolderBrowser(const std::filesystem::path& winePrefix)
{
    // Every letter is offered, also one whose target is missing, as a drive that is not
    // ready is: choosing it reports the error.
    std::error_code error;
    // If the folder cannot be read, error is set, the loop does not run and only the host root is
    // offered.
    std::filesystem::directory_iterator it(winePrefix / "dosdevices", error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (isDriveLink(name))
            m_drives.push_back(
                {platform::Utf8Text(std::string{upperAscii(name[0]), ':'}), it->path()});
    }
    // Sorting also brings equal names together, which std::unique below relies on.
    std::sort(m_drives.begin(), m_drives.end(), [](const BrowserDrive& a, const BrowserDrive& b) {
        return a.Name.str() < b.Name.str();
    });
    // Two links for one letter ("c:" and "C:") would list it twice.
    m_drives.erase(
        std::unique(m_drives.begin(), m_drives.end(),
                    [](const BrowserDrive& a, const BrowserDrive& b) { return a.Name == b.Name; }),
        m_drives.end());
    // Added after the sort so that it stays last: goHome takes the last drive as the host root.
    m_drives.push_back({platform::Utf8Text("/"), "/"});
    m_drive = m_drives.size() - 1;
}

void FolderBrowser::goHome()
{
    for (std::size_t drive = 0; drive < m_drives.size(); ++drive) {
        if (m_drives[drive].Name.view() == "C:") {
            try {
                goTo(drive, {});
                return;
            } catch (const platform::InOutError&) {
                // A C: that cannot be listed is no place to start: the browser opens at the
                // root instead, and choosing C: later reports why it cannot be listed.
                break;
            }
        }
    }
    goTo(m_drives.size() - 1, {});
}

void FolderBrowser::chooseDrive(std::size_t drive)
{
    if (drive < m_drives.size())
        goTo(drive, {});
}

void FolderBrowser::open(std::size_t entry)
{
    if (entry >= m_entries.size())
        return;
    std::vector<std::string> path(m_path.begin(),
                                  m_path.begin() +
                                      static_cast<std::ptrdiff_t>(std::min(entry, m_path.size())));
    if (entry > m_path.size())
        path.push_back(m_entries[entry].Name.str());
    goTo(m_drive, std::move(path));
}

void FolderBrowser::goTo(std::size_t drive, std::vector<std::string> path)
{
    std::error_code error;
    // Listed before any member changes, so the throw below leaves the drive, path and lines as
    // they were.
    const std::vector<std::string> children = platform::listSubfolders(hostOf(drive, path), error);
    if (error) {
        // Messages are Windows-1252; a name it cannot spell shows '?' there, nowhere else.
        throw platform::InOutError("Cannot open folder \"" +
                                   platform::utf8ToCp1252(folderText(drive, path).view()) +
                                   "\": " + platform::utf8ToCp1252(error.message()));
    }

    m_drive = drive;
    m_path = std::move(path);
    m_entries.clear();
    m_entries.push_back({platform::Utf8Text(rootName(m_drives[m_drive])), 0, true});
    for (std::size_t level = 0; level < m_path.size(); ++level)
        m_entries.push_back({platform::Utf8Text(m_path[level]), static_cast<int>(level) + 1, true});
    // Sub-folders sit one level below the current folder: at a root, where the path is empty,
    // their level is 1.
    const int childLevel = static_cast<int>(m_path.size()) + 1;
    for (const auto& child : children)
        m_entries.push_back({platform::Utf8Text(child), childLevel, false});
}

platform::Utf8Text FolderBrowser::folderText(std::size_t drive,
                                             const std::vector<std::string>& path) const
{
    const bool host = isHostRoot(m_drives[drive]);
    std::string text = rootName(m_drives[drive]);
    for (std::size_t level = 0; level < path.size(); ++level) {
        // No separator before the first name, because the root's text already ends with one:
        // "C:\", then "Games", then "\Mods".
        if (level > 0)
            text += host ? '/' : '\\';
        text += path[level];
    }
    return platform::Utf8Text(std::move(text));
}

std::filesystem::path FolderBrowser::hostOf(std::size_t drive,
                                            const std::vector<std::string>& path) const
{
    std::filesystem::path host = m_drives[drive].Root;
    for (const auto& name : path)
        host /= name;
    return host;
}

platform::Utf8Text FolderBrowser::currentFolder() const
{
    return folderText(m_drive, m_path);
}

char FolderBrowser::separator() const
{
    return isHostRoot(m_drives[m_drive]) ? '/' : '\\';
}

std::filesystem::path FolderBrowser::hostFolder() const
{
    return hostOf(m_drive, m_path);
}

} // namespace gamefolder
