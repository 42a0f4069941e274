// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace package {

/// One question of the add-on colour page.
struct AddonColorQuestion
{
    /// The text before the first comma; empty when the line has none.
    std::string question;
    /// What follows the comma and the one character after it: a sub-folder of the package's
    /// "addoncolor" folder and the texture name that the chosen file is installed under.
    std::string target;
};

/// The questions of addoncolor.ini, one per line, at most four. The file may start with a
/// byte-order mark (see textFileToUtf8); lines end at CR, LF, CR LF or U+2028 and a NUL ends
/// the text. Each line is turned into Windows-1252 ('?' for what the code page lacks) before
/// it is split. Empty lines count, so a line's place is its question's place on the page.
std::vector<AddonColorQuestion> parseAddonColorIni(std::string_view bytes);

/// How many lines addoncolor.ini has, each ended as parseAddonColorIni ends them.
std::size_t addonColorLineCount(std::string_view bytes);

} // namespace package
