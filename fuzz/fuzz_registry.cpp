// SPDX-License-Identifier: MIT
// Wine's registry file and the game folder preset read from it: arbitrary text, and values
// written the way Wine writes them, which must read back as the bytes and text written.

#include "FuzzCheck.h"

#include "gamefolder/RegistryPreset.h"
#include "platform/Cp1252.h"
#include "platform/WineRegistryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

using fuzzcheck::require;

namespace {

constexpr const char* Header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
constexpr const char* GameKeyLine = "[Software\\\\Quintrel\\\\Torvane] 1797839407\n#time=1dd9\n";
constexpr std::string_view GameKey = "Software\\Quintrel\\Torvane";

// Binary data as Wine writes it: hex bytes with commas, continued over lines ending in '\'.
std::string hexData(std::string_view bytes)
{
    std::string out;
    char byte[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(bytes[i]));
        out += byte;
        if (i + 1 < bytes.size())
            out += (i % 24 == 23) ? ",\\\n  " : ",";
    }
    return out;
}

// A text as a quoted registry string: '\' and '"' escaped, control characters as \xhhhh.
std::string registryString(std::string_view utf8)
{
    std::string out = "\"";
    char escape[8];
    for (const char c : utf8) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::snprintf(escape, sizeof escape, "\\x%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::optional<platform::RegistryValue> gameValue(const std::string& text)
{
    const auto registry = platform::WineRegistryFile::fromText(text);
    const auto key = registry.openKey32(GameKey);
    require(key.has_value(), "the written key is not found");
    return registry.value(*key, "idir");
}

void checkArbitraryText(std::string_view input)
{
    const auto registry = platform::WineRegistryFile::fromText(std::string(input));
    const auto key = registry.openKey32(GameKey);
    if (!key)
        return;
    require(registry.openKey32("SOFTWARE\\quintrel\\TORVANE").has_value(),
            "a key name's letter case matters");
    for (const char* name : {"idir", "", "IDIR"}) {
        const auto value = registry.value(*key, name);
        if (!value)
            continue;
        require(value->Data.size() <= 2 * input.size() + 2, "more data than the file holds");
    }
    const auto preset = gamefolder::readRegistryPreset(registry);
    require(!(preset.Folder && preset.Refusal), "a folder and a refusal at once");
    if (preset.Folder)
        require(preset.Folder->empty() || preset.Folder->str().back() == '\\',
                "a preset folder that does not end with a backslash");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes = fuzzcheck::bytesOf(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        checkArbitraryText(bytes);
        break;
    case 1: {
        // The game's installer's binary value: read back byte for byte, and made the folder.
        const std::string arch = data[0] & 0x10 ? "#arch=win32\n\n" : "#arch=win64\n\n";
        const std::string key = data[0] & 0x10
                                    ? std::string(GameKeyLine)
                                    : "[Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane] 1\n";
        const auto value =
            gameValue(Header + arch + key + "\"idir\"=hex:" + hexData(bytes) + "\n\n");
        require(value && value->Type == platform::RegBinary && value->Data == bytes,
                "binary data does not read back as written");
        const auto preset = gamefolder::readRegistryPreset(platform::WineRegistryFile::fromText(
            Header + arch + key + "\"idir\"=hex:" + hexData(bytes) + "\n"));
        if (!bytes.empty())
            require(preset.Folder == platform::Utf8Text(gamefolder::folderFromValueText(
                                         platform::cp1252ToUtf8(bytes))),
                    "the preset is not the value's folder");
        break;
    }
    case 2: {
        // A string value (refused as the preset, but read): its text comes back as UTF-16.
        std::string text;
        for (const char c : bytes) {
            if (c != '\0')
                text += c;
        }
        const std::string utf8 = platform::cp1252ToUtf8(text);
        const auto value =
            gameValue(std::string(Header) + "#arch=win32\n\n" + GameKeyLine +
                      "\"idir\"=" + (data[0] & 0x10 ? "str:" : "") + registryString(utf8) + "\n");
        require(value && value->Type == platform::RegString, "a string value is not a string");
        require(value->Data == fuzzcheck::utf16Of(utf8, false, false) + std::string(2, '\0'),
                "a string does not read back as written");
        break;
    }
    default:
        // Arbitrary text inside a well-formed file, where the value lines are.
        checkArbitraryText(std::string(Header) + "#arch=win32\n\n" + GameKeyLine +
                           std::string(bytes));
        break;
    }
    return 0;
}
