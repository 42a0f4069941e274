// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/SteamAppManifest.h"

#include "gamefolder/launchers/VdfText.h"

namespace launchers {

namespace {

// The text of the first entry with the key, or null when there is none or it is a section. It
// points into entries, which must outlive it.
const std::string* textOf(const std::vector<VdfEntry>& entries, std::string_view key)
{
    const VdfEntry* entry = findVdfEntry(entries, key);
    return entry && !entry->IsSection ? &entry->Text : nullptr;
}

} // namespace

std::optional<SteamApp> steamAppManifest(std::string_view vdfText)
{
    const auto entries = parseVdf(vdfText);
    if (!entries)
        return std::nullopt;
    const VdfEntry* state = findVdfEntry(*entries, "AppState");
    if (!state || !state->IsSection)
        return std::nullopt;
    const std::string* appId = textOf(state->Children, "appid");
    const std::string* folder = textOf(state->Children, "installdir");
    // The folder must be a single path component: "Half-Life" passes, "../other" is refused for
    // its slash.
    if (!appId || appId->empty() || !folder || folder->empty() || *folder == "." ||
        *folder == ".." || folder->find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    // Unlike the id and the folder, the name may be missing and is then left empty.
    const std::string* name = textOf(state->Children, "name");
    return SteamApp{*appId, name ? *name : std::string(), *folder};
}

} // namespace launchers
