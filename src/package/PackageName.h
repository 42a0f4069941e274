// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace package {

/// Whether a name read from the package's text files stays inside the folder it is joined to:
/// not absolute, no drive, no ".." component. Sub-folders are fine; the empty name is too.
bool isSafePackageName(std::string_view name);

/// A name from the package's text files as Windows and Wine take it: a part that ends in a
/// dot loses that dot, and the last part loses all its trailing dots and blanks.
std::string windowsName(std::string_view name);

} // namespace package
