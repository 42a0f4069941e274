// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launchers {

/// One entry of a Valve key-value text file ("libraryfolders.vdf"): a key and either a text or
/// a section of further entries.
struct VdfEntry
{
    std::string Key;
    std::string Text;
    std::vector<VdfEntry> Children;
    bool IsSection = false;

    bool operator==(const VdfEntry&) const = default;
};

/// Reads the entries of a key-value text: keys and values quoted ("..." with the escapes \n,
/// \t, \\ and \") or bare words, sections in braces, // comments to the end of the line, and
/// a bare [$CONDITION] after a key or a value passed over. Nothing when the text is malformed:
/// a key without its value, an unclosed quote or brace, a stray closing brace, or sections
/// nested deeper than any launcher writes them.
std::optional<std::vector<VdfEntry>> parseVdf(std::string_view text);

/// The entries as text that parseVdf reads back as the same entries: every key and value
/// quoted and escaped, sections indented by tabs as Steam writes them.
std::string writeVdf(const std::vector<VdfEntry>& entries);

/// The first entry whose key matches without regard to ASCII letter case, or null.
const VdfEntry* findVdfEntry(const std::vector<VdfEntry>& entries, std::string_view key);

} // namespace launchers
