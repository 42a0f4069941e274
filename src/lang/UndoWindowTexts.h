// SPDX-License-Identifier: MIT
#pragma once

#include "lang/Language.h"

#include <array>
#include <string>

namespace lang {

/// The texts of the undo link on the language page and of the installations window.
enum UndoText : int
{
    /// With the '&' of its accelerator, which no other control of the language page uses.
    UndoTextLink,
    UndoTextNumberColumn,
    UndoTextDateColumn,
    UndoTextModColumn,
    UndoTextCarsColumn,
    UndoTextFilesColumn,
    UndoTextUndoButton,
    UndoTextCloseButton,
    UndoTextChangedFiles,
    UndoTextUndoAnyway,
    /// In the list, for a record whose manifest cannot be read.
    UndoTextDamagedRow,
    /// Another installation or undo holds the game folder.
    UndoTextBusy,
    /// %1 the record's number; the reason follows on a line of its own.
    UndoTextDamaged,
    /// %1 the installation that another program undid meanwhile.
    UndoTextGone,
    UndoTextCount
};

using UndoTexts = std::array<std::string, UndoTextCount>;

/// The undo texts of the language, as Windows-1252 bytes, indexed by UndoText.
const UndoTexts& undoTexts(Language language);

/// "N cars" in the language, with the plural its count takes; Windows-1252.
std::string carCountText(Language language, int count);

/// The question before an undo of installation `from` and every newer one: how many files get
/// their earlier content back and how many are removed, each count with its plural; Windows-1252.
std::string undoQuestionText(Language language, int from, int putBack, int removed);

/// The window's line once installations `from` to `to` (the same one when only one) were
/// undone, with the files that have their earlier content back and those removed; Windows-1252.
std::string undoneLineText(Language language, int from, int to, int putBack, int removed);

} // namespace lang
