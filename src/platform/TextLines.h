// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Splits 8-bit text into lines: a line ends at CR, LF or CR LF; a NUL byte ends the text;
/// a last line without line end counts, an empty text has no lines.
std::vector<std::string> splitTextLines(std::string_view text);

/// The lines of splitTextLines as views into the text, the first `most` of them only (nothing
/// after them is looked at). A non-empty `alsoEnds` ends a line too, as U+2028 does in UTF-8.
std::vector<std::string_view> textLineViews(std::string_view text, std::size_t most = SIZE_MAX,
                                            std::string_view alsoEnds = {});

/// Joins lines into 8-bit text, each line ended by CR LF.
std::string joinTextLines(const std::vector<std::string>& lines);

} // namespace platform
