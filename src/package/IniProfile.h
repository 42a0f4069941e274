// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace package {

/// An INI file read by the rules of the Windows profile reader for plain INI files, which is
/// what a package's readme.txt was written against:
/// - lines end at CR or LF; each line is trimmed of tab, LF, VT, FF, CR, blank and ^Z;
/// - a line whose first character is '[' and which holds a ']' names a section: the trimmed
///   text up to the last ']'; the rest of that line is ignored; a '[' without ']' is an
///   ordinary line;
/// - any other line is a key (the trimmed text before the first '=') with a value (the trimmed
///   text after it; empty without '='); there are no comments;
/// - section and key names compare without regard to case; the first section of a name and
///   the first of equal keys count, later ones are never read;
/// - a value loses one pair of equal quotes (" or ') around it, ends at a NUL and is cut to
///   2047 characters.
class IniProfile final
{
public:
    /// Maximum length of a value read, in characters.
    static constexpr std::size_t MaxValueLength = 2047;

    /// Parses the file's bytes; a byte-order mark selects UTF-8 or UTF-16, whose text is then
    /// read as Windows-1252 (see textFileToCp1252).
    explicit IniProfile(std::string_view bytes);

    /// A value as it is read, before the cut at MaxValueLength, and the number of the line it
    /// stands on (1 for the first; a CR LF pair ends one line).
    struct Found
    {
        std::string value;
        std::size_t line = 0;
    };

    /// The value of key in section, or the empty text when either is missing.
    std::string value(std::string_view section, std::string_view key) const;
    /// The value of key in section uncut, or nothing when either is missing.
    std::optional<Found> find(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

private:
    struct Entry
    {
        std::string raw;
        std::size_t line = 0;
    };
    // Folded key to raw value, per folded section name.
    using Section = std::unordered_map<std::string, Entry>;
    std::unordered_map<std::string, Section> m_sections;
};

} // namespace package
