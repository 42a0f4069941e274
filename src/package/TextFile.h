// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace package {

/// The text of a package file that may carry a byte-order mark, as UTF-8: FF FE starts
/// UTF-16 little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8; any other file is
/// Windows-1252. The mark is not part of the text. An unpaired UTF-16 surrogate becomes
/// U+FFFD and an odd last byte of UTF-16 is dropped; malformed UTF-8 is passed on as it is.
std::string textFileToUtf8(std::string_view bytes);

/// The same text as Windows-1252, a character the code page lacks turned into '?'. A file
/// without a byte-order mark is returned byte for byte.
std::string textFileToCp1252(std::string_view bytes);

} // namespace package
