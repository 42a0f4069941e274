// SPDX-License-Identifier: MIT
#pragma once

namespace start {

/// The program's title with its version: what --version prints, and the application title of
/// the wizard (the taskbar text and the caption of its plain messages).
inline constexpr const char* ProgramTitle = "Car Installer 1.3";

} // namespace start
