// SPDX-License-Identifier: MIT
#pragma once

#include "lang/Language.h"

#include <array>
#include <string>

namespace lang {

/// The texts of the undo link on the language page and of the installations window.
enum UndoText : int
{
    UndoTextLink,
    UndoTextNumberColumn,
    UndoTextDateColumn,
    UndoTextCarsColumn,
    UndoTextFilesColumn,
    UndoTextUndoButton,
    UndoTextCloseButton,
    /// %1 the oldest installation undone, %2 the number of files put back.
    UndoTextQuestion,
    UndoTextChangedFiles,
    UndoTextUndoAnyway,
    UndoTextCount
};

using UndoTexts = std::array<std::string, UndoTextCount>;

/// The undo texts of the language, as Windows-1252 bytes, indexed by UndoText.
const UndoTexts& undoTexts(Language language);

/// "N cars" in the language, with the plural its count takes; Windows-1252.
std::string carCountText(Language language, int count);

} // namespace lang
