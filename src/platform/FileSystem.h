// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FolderNameCache.h"
#include "platform/Utf8Text.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

/// The wizard's view of the file system. Paths are Windows-style 8-bit (Windows-1252) texts,
/// formed by plain concatenation: "X:\..." goes through the Wine prefix's dosdevices/x: link,
/// a text starting with '/' is a host path, one starting with '\' starts at the root of the
/// working folder's drive (the host's root), anything else is relative to the working folder.
/// '\' and '/' both separate components. Each component is found as Wine finds it: the exact
/// name first, otherwise the first directory entry that matches without regard to case; a
/// component that does not exist keeps the spelling it was given.
class FileSystem
{
public:
    FileSystem(std::filesystem::path winePrefix, std::filesystem::path workingFolder);

    /// A path as a message names it, in one spelling: a host path ("/...") with '/' throughout,
    /// any other path with '\' throughout, as Windows writes it.
    static std::string spelled(std::string_view path);

    /// $WINEPREFIX when set, otherwise ~/.wine.
    static std::filesystem::path defaultWinePrefix();

    const std::filesystem::path& winePrefix() const { return m_winePrefix; }

    /// The wizard path of a host folder, ending with a separator: its Windows-1252 spelling when
    /// the code page can spell it, otherwise the root "X:\" of a drive letter that this run
    /// maps to the folder itself (a letter the prefix does not map; nothing is written to the
    /// prefix). Every path formed under it by concatenation reaches the real folder.
    std::string wizardFolderOf(const std::filesystem::path& hostFolder);

    /// A folder path as the user typed or picked it, in UTF-8: its Windows-1252 spelling when
    /// the code page can spell it, otherwise the folder it names, looked up as resolve() looks
    /// names up, behind a drive letter of this run (see wizardFolderOf). The folder need not
    /// exist yet. Never a lossy conversion.
    std::string wizardPathOfText(const Utf8Text& typed);

    /// A Windows-1252 text for the user (a message naming paths) as UTF-8, with each drive
    /// letter of this run ("Y:\") spelled as the folder it stands for: under its drive of the
    /// prefix where it lies in one ("C:\HryČ\"), as its host path otherwise.
    Utf8Text shownText(std::string_view text) const;

    /// The host path that a wizard path names, or nothing when its drive has no mapping.
    std::optional<std::filesystem::path> resolve(std::string_view path) const;

    /// For the length of a run that holds its game folder's lock: each folder is listed once
    /// for the look-ups without regard to case, and the folders on the way to a file are
    /// looked up once; what the run itself makes is noted. Ends with endRun().
    void beginRun();
    void endRun();

    bool folderExists(std::string_view path) const;
    /// True for a file (or a link to one); a folder is not a file.
    bool fileExists(std::string_view path) const;

    /// Creates one folder level; throws InOutError (path and reason) when that fails.
    void createFolder(std::string_view path);

    /// Copies source over target. The target is always either its old or its new content:
    /// the data goes into a temporary file beside the target, which is then renamed over it.
    /// Throws InOutError (target untouched, temporary file removed) when the copy fails.
    void copyFile(std::string_view source, std::string_view target);

    /// Names of the folder's files (no folders, no hidden files), sorted without regard to
    /// case, as Windows-1252 texts. A name the code page cannot spell is left out. A missing
    /// folder lists nothing.
    std::vector<std::string> listFiles(std::string_view folder) const;

    /// The whole file; throws InOutError when it cannot be read.
    std::string readFile(std::string_view path) const;
    /// When a written file must be on disk: before writeFile returns, or with a flush the
    /// caller makes later for many files at once (the file may be empty after a crash until
    /// then).
    enum class Durability
    {
        Now,
        Deferred
    };

    /// Replaces the file's content atomically; throws InOutError on failure.
    void writeFile(std::string_view path, std::string_view content,
                   Durability durability = Durability::Now);

    /// The text lines of an 8-bit file (see splitTextLines); throws InOutError when unreadable.
    std::vector<std::string> readLines(std::string_view path) const;
    /// Writes the lines, each ended by CR LF; throws InOutError on failure.
    void writeLines(std::string_view path, const std::vector<std::string>& lines);

private:
    std::optional<std::filesystem::path> resolveWalking(std::string_view path, bool& found) const;
    // The host name for one component inside a host folder; found tells whether it exists.
    std::string hostName(const std::string& folder, std::string_view name, bool& found) const;
    std::string driveNotMapped(std::string_view path) const;
    // A folder behind a drive letter of this run, as shownText() spells it.
    std::string shownFolder(const std::string& host) const;
    // Whether cached names of the host path's folder are current; ask before changing it.
    bool folderCacheCurrent(const std::filesystem::path& host) const;
    // Keeps case-insensitive lookups aware of what the run itself made.
    void noteCreated(const std::filesystem::path& host, bool cacheWasCurrent);

    // The host name for a component the code page cannot spell: exact, else without regard to
    // letter case.
    std::string unicodeHostName(const std::string& folder, const std::string& utf8Name,
                                bool& found) const;

    std::filesystem::path m_winePrefix;
    // Drive letters of this run for folders Windows-1252 cannot spell, indexed by letter - 'a'.
    std::array<std::string, 26> m_privateDrives;
    std::filesystem::path m_workingFolder;
    mutable FolderNameCache m_nameCache;
    // During a run: the host folder of each folder path met so far that exists.
    bool m_inRun = false;
    mutable std::unordered_map<std::string, std::string> m_runFolders;
};

} // namespace platform
