// SPDX-License-Identifier: MIT
#include "package/IniProfile.h"

#include "package/TextFile.h"
#include "platform/CaseFold.h"

#include <algorithm>

namespace package {

namespace {

// Compares plain characters, which avoids the locale and the undefined result that isspace gives
// for negative chars such as Windows-1252 bytes above 7F.
bool isBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ' || c == '\x1A';
}

// The result is a view into the caller's text, empty when everything is blank.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Names end at a NUL, as the profile reader keeps them as C strings.
std::string nameKey(std::string_view name)
{
    if (const auto nul = name.find('\0'); nul != std::string_view::npos)
        name = name.substr(0, nul);
    return platform::foldCp1252(name);
}

} // namespace

IniProfile::IniProfile(std::string_view bytes)
{
    // The line views below point into this local string, so the maps store copies.
    const std::string text = textFileToCp1252(bytes);
    // Keys before the first header belong to a section without name.
    Section* current = &m_sections[std::string()];

    std::size_t start = 0;
    // Counting in the loop header keeps numbers right for blank lines and headers that leave by
    // continue.
    for (std::size_t number = 1; start < text.size(); ++number) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        // For "a\r\nb" the break is at 1 and the next line starts at 3. On a last line without a
        // break, start passes the size and the loop ends.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.empty())
            continue;

        if (line.front() == '[') {
            if (const auto close = line.rfind(']'); close != std::string_view::npos) {
                // close is at least 1 here, so the length cannot wrap. "[]" gives the empty name,
                // which already exists, so the keys under it are skipped.
                const auto [section, added] =
                    m_sections.try_emplace(nameKey(trimmed(line.substr(1, close - 1))));
                // A second section of a name is never searched.
                current = added ? &section->second : nullptr;
                continue;
            }
        }
        if (current == nullptr)
            continue;
        // "a = b = c" gives key "a" and value "b = c".
        const auto equals = line.find('=');
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos
                                           ? std::string_view()
                                           : trimmed(line.substr(equals + 1));
        // try_emplace keeps the first of equal keys. The value stays raw, as find handles NUL and
        // quotes.
        current->try_emplace(nameKey(key), Entry{std::string(value), number});
    }
}

std::optional<IniProfile::Found> IniProfile::find(std::string_view section,
                                                  std::string_view key) const
{
    const auto foundSection = m_sections.find(nameKey(section));
    if (foundSection == m_sections.end())
        return std::nullopt;
    const auto foundKey = foundSection->second.find(nameKey(key));
    if (foundKey == foundSection->second.end())
        return std::nullopt;

    std::string_view value = foundKey->second.raw;
    if (const auto nul = value.find('\0'); nul != std::string_view::npos)
        value = value.substr(0, nul);
    // A lone quote is its own front and back, so without the size test the length would wrap. The
    // NUL cut comes first, so a closing quote behind a NUL no longer counts.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Found{std::string(value), foundKey->second.line};
}

std::string IniProfile::value(std::string_view section, std::string_view key) const
{
    std::optional<Found> found = find(section, key);
    if (!found)
        return {};
    // Cutting after the quotes are gone lets a quoted value keep 2047 characters of its own.
    found->value.resize(std::min(found->value.size(), MaxValueLength));
    return std::move(found->value);
}

bool IniProfile::hasSection(std::string_view section) const
{
    // The section without name holds the keys before the first header, not a section.
    return !section.empty() && m_sections.contains(nameKey(section));
}

} // namespace package
