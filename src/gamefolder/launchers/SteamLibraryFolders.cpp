// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/SteamLibraryFolders.h"

#include "gamefolder/launchers/VdfText.h"

#include <algorithm>

namespace launchers {

namespace {

bool isNumber(std::string_view key)
{
    // all_of is true for an empty range, so an empty key has to be ruled out first.
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::vector<std::string>> steamLibraryFolders(std::string_view vdfText)
{
    const auto entries = parseVdf(vdfText);
    if (!entries)
        return std::nullopt;
    // "libraryfolders" today, "LibraryFolders" in older clients; a file under another name
    // still has its libraries in its one section.
    const VdfEntry* root = findVdfEntry(*entries, "libraryfolders");
    if (!root && entries->size() == 1)
        root = &entries->front();
    if (!root || !root->IsSection)
        return std::nullopt;

    std::vector<std::string> folders;
    for (const VdfEntry& library : root->Children) {
        if (!isNumber(library.Key))
            continue;
        // The older format's path is the entry's own text; in a section, the text of its "path"
        // takes its place below.
        const std::string* path = &library.Text;
        if (library.IsSection) {
            const VdfEntry* named = findVdfEntry(library.Children, "path");
            if (!named || named->IsSection)
                continue;
            path = &named->Text;
        }
        // Only paths from the root count: "/mnt/games" is kept, "D:\Games" passed over.
        if (!path->empty() && path->front() == '/')
            folders.push_back(*path);
    }
    // May be empty: a section without usable libraries is still a list that was read, unlike the
    // nothing returned above.
    return folders;
}

} // namespace launchers
