// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Utf8Text.h"
#include "platform/WineRegistryFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gamefolder {

/// What the game's registry entry (HKEY_LOCAL_MACHINE\Software\Quintrel\Torvane, value
/// "idir") gives the path box: a folder, a refusal to show, or nothing.
struct RegistryPreset
{
    /// The game folder; it may be empty (a value without a backslash).
    std::optional<platform::Utf8Text> Folder;
    /// The reader's message for a value of a type it refuses.
    std::optional<std::string> Refusal;
};

/// Reads the entry as the game's 32-bit installer left it, from the registry file that holds
/// HKEY_LOCAL_MACHINE. The value is taken as raw bytes: binary values and types the reader does
/// not classify are accepted, strings, expandable strings and numbers are refused. A missing
/// key or value, or an empty value, gives nothing.
RegistryPreset readRegistryPreset(const platform::WineRegistryFile& registry);

/// The same from the prefix's system.reg.
RegistryPreset readRegistryPreset(const std::filesystem::path& winePrefix);

/// The value's text made a folder: every NUL becomes CR LF, then characters are dropped from
/// the end until a backslash ends the text, or nothing is left.
std::string folderFromValueText(std::string text);

/// Whether the prefix's system.reg holds the game's key.
bool holdsGameKey(const std::filesystem::path& winePrefix);
/// The same of a registry file already read.
bool registryHoldsGameKey(const platform::WineRegistryFile& registry);

} // namespace gamefolder
