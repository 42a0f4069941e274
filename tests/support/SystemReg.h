// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

/// A Wine registry file as Wine 8 writes it: the header, the architecture, an unrelated key,
/// then the key given with one value line.
std::string systemReg(std::string_view arch, std::string_view key, std::string_view valueLine);

} // namespace testsupport
