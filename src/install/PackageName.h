#pragma once

#include <string_view>

namespace install {

/// Whether a name read from the package's text files stays inside the folder it is joined to:
/// not absolute, no drive, no ".." component. Sub-folders are fine; the empty name is too.
bool isSafePackageName(std::string_view name);

} // namespace install
