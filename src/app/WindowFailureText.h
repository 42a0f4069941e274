// SPDX-License-Identifier: MIT
#pragma once

#include "lang/Language.h"

#include <string>

/// A failure of an installation or an undo as the window shows it: the messages of this
/// program's own (another run holds the game folder, a damaged undo record, an installation
/// that is gone) in the wizard's language, a damaged record's reason on a line of its own as
/// the run tells it; any other text as it is. `undoing` names the installation an undo was
/// asked for, which is gone when none is left. Windows-1252 in and out.
std::string windowFailureText(lang::Language language, const std::string& failure, int undoing = 0);
