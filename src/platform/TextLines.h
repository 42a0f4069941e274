// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Splits 8-bit text into lines: a line ends at CR, LF or CR LF; a NUL byte ends the text;
/// a last line without line end counts, an empty text has no lines.
std::vector<std::string> splitTextLines(std::string_view text);

/// Joins lines into 8-bit text, each line ended by CR LF.
std::string joinTextLines(const std::vector<std::string>& lines);

} // namespace platform
