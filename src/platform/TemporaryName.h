// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Hidden names of this process's work files beside a target: ".carinstaller-<pid>-<n><suffix>",
// the form that the clean-up of killed runs recognises.
std::string temporaryName(const std::string& hostFolder, std::string_view suffix);

// The process id in such a name, or 0 when the name is not of that form.
long temporaryNameOwner(std::string_view name);

} // namespace platform
