// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Upper case of one Windows-1252 byte: ASCII, the Latin-1 letters (not the signs × ÷), and
// the pairs Š/š, Œ/œ, Ž/ž, Ÿ/ÿ. Folding to upper case sorts like the game's own folders.
unsigned char upperCp1252(unsigned char byte);

std::string foldCp1252(std::string_view text);

// Orders Windows-1252 texts without regard to case; equal folds fall back to the raw bytes so
// the order never depends on where the texts came from.
bool lessCp1252NoCase(std::string_view a, std::string_view b);

} // namespace platform
