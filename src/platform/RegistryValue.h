// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// Registry value types by their number, as Windows numbers them.
enum RegistryType : std::uint32_t
{
    RegNone = 0,
    RegString = 1,
    RegExpandString = 2,
    RegBinary = 3,
    RegNumber = 4,
    RegMultiString = 7,
};

/// One registry value as Windows holds it: its type number and its bytes. String kinds hold
/// UTF-16LE text with its closing NUL (a multi-string ends in two), a number four
/// little-endian bytes, every other type its bytes as stored.
struct RegistryValue
{
    std::uint32_t Type = RegNone;
    std::string Data;
};

} // namespace platform
