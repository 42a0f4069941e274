// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace platform {

/// The user's home folder: $HOME, otherwise the password database's entry.
std::filesystem::path homeFolder();

} // namespace platform
