// SPDX-License-Identifier: MIT
#include "gamefolder/RegistryPreset.h"

#include "platform/Cp1252.h"

namespace gamefolder {

namespace {

// Turns one value of a prefix's 32-bit registry view into the folder text for the path box. The
// overloads that take a prefix parse its system.reg and pass the result on, so a caller that
// already holds a parsed registry can test for the key and read the value without a second parse.
// The value's type selects a refusal or one of two decodings, and both decodings end in
// folderFromValueText.
constexpr std::string_view GameKey = "Software\\Quintrel\\Torvane";
constexpr std::string_view FolderValue = "idir";

std::filesystem::path systemRegistry(const std::filesystem::path& winePrefix)
{
    return winePrefix / "system.reg";
}

} // namespace

RegistryPreset readRegistryPreset(const platform::WineRegistryFile& registry)
{
    const auto key = registry.openKey32(GameKey);
    if (!key)
        return {};
    const auto value = registry.value(*key, FolderValue);
    // Empty data leaves Folder unset, whereas data without any backslash gives a Folder that is
    // set but empty; lookIntoPrefix reports the two differently.
    if (!value || value->Data.empty())
        return {};

    switch (value->Type) {
    case platform::RegString:
    case platform::RegExpandString:
    case platform::RegNumber:
        return {std::nullopt, "Invalid data type for '" + std::string(FolderValue) + "'"};
    case platform::RegMultiString:
        // Read through the 8-bit interface a multi-string arrives as its characters with
        // NULs between; characters outside the code page are kept rather than turned into '?'.
        return {platform::Utf8Text(folderFromValueText(platform::utf16leToUtf8(value->Data))),
                std::nullopt};
    default:
        // Raw bytes: a path in the Windows code page.
        return {platform::Utf8Text(folderFromValueText(platform::cp1252ToUtf8(value->Data))),
                std::nullopt};
    }
}

RegistryPreset readRegistryPreset(const std::filesystem::path& winePrefix)
{
    return readRegistryPreset(platform::WineRegistryFile::read(systemRegistry(winePrefix)));
}

std::string folderFromValueText(std::string text)
{
    std::string lines;
    lines.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\0')
            lines += "\r\n";
        else
            lines += c;
    }
    // This also removes the line ends made from closing NULs: "C:\G\" plus a NUL becomes "C:\G\"
    // CR LF and is cut back to "C:\G\". A last name without a backslash goes too, so "C:\G\x" also
    // gives "C:\G\".
    while (!lines.empty() && lines.back() != '\\')
        lines.pop_back();
    return lines;
}

bool holdsGameKey(const std::filesystem::path& winePrefix)
{
    return registryHoldsGameKey(platform::WineRegistryFile::read(systemRegistry(winePrefix)));
}

bool registryHoldsGameKey(const platform::WineRegistryFile& registry)
{
    return registry.openKey32(GameKey).has_value();
}

} // namespace gamefolder
