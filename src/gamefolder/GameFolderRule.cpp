// SPDX-License-Identifier: MIT
#include "gamefolder/GameFolderRule.h"

#include <system_error>

namespace gamefolder {

namespace {

// Must stay in lower case, since only the compared text is folded. mayNameGame also needs each of
// its letters to occur once.
constexpr std::string_view GameName = "torvane";

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes from 0x80 up count as letters, so a UTF-8 accented letter breaks a match instead of being
// skipped like punctuation.
bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

bool isGameName(std::string_view name)
{
    std::size_t matched = 0;
    for (const char c : name) {
        if (!isLetterOrDigit(c))
            continue;
        // The size test comes first: it guards the index, and it refuses "Torvane 2", where all 7
        // letters are matched when the '2' arrives.
        if (matched == GameName.size() || lowerAscii(c) != GameName[matched])
            return false;
        ++matched;
    }
    // "Torv" ends with 4 matched and an empty name with 0, so neither passes.
    return matched == GameName.size();
}

bool mayNameGame(std::string_view text)
{
    // The name's letters are all different, so a mismatch can only start a new match at the
    // name's first letter.
    std::size_t matched = 0;
    for (const char c : text) {
        if (!isLetterOrDigit(c))
            continue;
        const char lower = lowerAscii(c);
        if (lower == GameName[matched]) {
            // Returning at the full length keeps the index above in range.
            if (++matched == GameName.size())
                return true;
        } else {
            matched = lower == GameName[0] ? 1 : 0;
        }
    }
    return false;
}

std::optional<std::filesystem::path> modelsFolderOf(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder / "models", error))
        return folder / "models";
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        // The length test keeps the index into "models" below in bounds.
        if (name.size() != 6 || !it->is_directory(kind))
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size(); ++i)
            same = same && lowerAscii(name[i]) == "models"[i];
        if (same)
            return it->path();
    }
    return std::nullopt;
}

} // namespace gamefolder
