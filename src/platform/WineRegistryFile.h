// SPDX-License-Identifier: MIT
#pragma once

#include "platform/RegistryValue.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Read access to one registry file of a Wine prefix (system.reg holds HKEY_LOCAL_MACHINE).
/// Keys are found by scanning the file's text for them, so a file of several megabytes is not
/// parsed as a whole. Key and value names compare without regard to ASCII letter case; a
/// malformed line is skipped.
class WineRegistryFile
{
public:
    /// An opened key: where its value lines start in the file.
    struct Key
    {
        std::size_t Offset = 0;
    };

    /// Reads the file. One that cannot be read, or whose first line is not
    /// "WINE REGISTRY Version 2", holds no keys.
    static WineRegistryFile read(const std::filesystem::path& file);
    /// The same over a text already in memory.
    static WineRegistryFile fromText(std::string text);

    /// True when the file says "#arch=win64".
    bool is64Bit() const { return m_64Bit; }

    /// Opens a key by its path, components separated by single backslashes
    /// ("Software\Quintrel\Torvane").
    std::optional<Key> openKey(std::string_view path) const;
    /// Opens a key as a 32-bit program sees it: in a 64-bit registry "Software\..." is looked
    /// for under "Software\Wow6432Node\..." first.
    std::optional<Key> openKey32(std::string_view path) const;

    /// The value of an opened key; "" names the default value ("@" in the file). Nothing when
    /// the key has no such value or its line cannot be read.
    std::optional<RegistryValue> value(Key key, std::string_view name) const;

private:
    explicit WineRegistryFile(std::string text);

    // The key of path, else the key of other (when not empty), in one pass over the text.
    std::optional<Key> openFirstKey(std::string_view path, std::string_view other) const;

    std::string m_text;
    bool m_valid = false;
    bool m_64Bit = false;
    // Where the first key line may start: after the header.
    std::size_t m_keysStart = 0;
};

/// UTF-16LE bytes (a string value's data) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16leToUtf8(std::string_view bytes);

} // namespace platform
