// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Windows-1252 bytes to UTF-8. Exact for every character the code page defines; the five
/// undefined bytes (81, 8D, 8F, 90, 9D) map to the C1 controls of the same number, as Windows does.
std::string cp1252ToUtf8(std::string_view text);

/// UTF-8 to Windows-1252. A character the code page lacks, or a malformed UTF-8 sequence,
/// becomes '?' and sets *lossy when given.
std::string utf8ToCp1252(std::string_view text, bool* lossy = nullptr);

/// The system's text for an errno value, for a message. Under a translated locale the system's
/// text is UTF-8; messages stay Windows-1252.
std::string errorText(int error);

} // namespace platform
