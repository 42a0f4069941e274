// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {

/// Appends the UTF-8 form of one code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);

} // namespace platform
