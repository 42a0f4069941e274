// SPDX-License-Identifier: MIT
#include "lang/UndoWindowTexts.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace lang {

namespace {

// As in the language table: Windows-1252 bytes, German, English, Czech and French, a literal
// split after each hex escape. Czech letters that Windows-1252 cannot spell lose their accent,
// as in the wizard's other Czech texts.
struct UndoRow
{
    UndoText key;
    std::array<std::string_view, 4> texts;
};

// clang-format off
constexpr UndoRow undoTable[] = {
    {UndoTextLink,
     {"Fr\xFC" "here Installation r\xFC" "ckg\xE4" "ngig machen \x85",
      "Undo an earlier installation \x85",
      "Vr\xE1" "tit zpet dr\xED" "vejs\xED" " instalaci \x85",
      "Annuler une installation pr\xE9" "c\xE9" "dente \x85"}},
    {UndoTextNumberColumn,
     {"Nr.",
      "No.",
      "C.",
      "N\xB0"}},
    {UndoTextDateColumn,
     {"Datum",
      "Date",
      "Datum",
      "Date"}},
    {UndoTextCarsColumn,
     {"Autos",
      "Cars",
      "Vozy",
      "Voitures"}},
    {UndoTextFilesColumn,
     {"Dateien",
      "Files",
      "Soubory",
      "Fichiers"}},
    {UndoTextUndoButton,
     {"R\xFC" "ckg\xE4" "ngig machen",
      "Undo",
      "Vr\xE1" "tit zpet",
      "Annuler"}},
    {UndoTextCloseButton,
     {"Schlie\xDF" "en",
      "Close",
      "Zav\xED" "rt",
      "Fermer"}},
    {UndoTextQuestion,
     {"Installation %1 und jede neuere werden r\xFC" "ckg\xE4" "ngig gemacht: %2 Dateien kommen "
      "zur\xFC" "ck. Fortfahren?",
      "Installation %1 and every newer one will be undone: %2 files are put back. Go on?",
      "Instalace %1 a vsechny novejs\xED" " budou vr\xE1" "ceny zpet: vr\xE1" "t\xED" " se %2 "
      "souboru. Pokracovat?",
      "L'installation %1 et toutes les plus r\xE9" "centes seront annul\xE9" "es : %2 fichiers "
      "seront remis. Continuer ?"}},
    {UndoTextChangedFiles,
     {"Diese Dateien wurden seit der Installation ver\xE4" "ndert:",
      "These files were changed since the installation:",
      "Tyto soubory se od instalace zmenily:",
      "Ces fichiers ont \xE9" "t\xE9" " modifi\xE9" "s depuis l'installation :"}},
    {UndoTextUndoAnyway,
     {"Trotzdem r\xFC" "ckg\xE4" "ngig machen?",
      "Undo anyway?",
      "Presto vr\xE1" "tit zpet?",
      "Annuler quand m\xEA" "me ?"}},
};
// clang-format on

constexpr bool rowsInKeyOrder()
{
    for (std::size_t i = 0; i < std::size(undoTable); ++i) {
        if (undoTable[i].key != static_cast<UndoText>(i))
            return false;
    }
    return std::size(undoTable) == UndoTextCount;
}

static_assert(rowsInKeyOrder(), "one row per UndoText, in enum order");

UndoTexts textsOf(Language language)
{
    UndoTexts texts;
    const auto column = static_cast<std::size_t>(language);
    for (const UndoRow& row : undoTable)
        texts[row.key] = std::string(row.texts[column]);
    return texts;
}

} // namespace

const UndoTexts& undoTexts(Language language)
{
    static const std::array<UndoTexts, 4> all{textsOf(Language::German), textsOf(Language::English),
                                              textsOf(Language::Czech), textsOf(Language::French)};
    return all[static_cast<std::size_t>(language)];
}

std::string carCountText(Language language, int count)
{
    const std::string number = std::to_string(count);
    switch (language) {
    case Language::German:
        return number + " Autos";
    case Language::English:
        return number + " cars";
    case Language::Czech:
        // Czech counts 2 to 4 apart from 5 and more.
        return number + (count >= 2 && count <= 4 ? " vozy" : " vozu");
    case Language::French:
        break;
    }
    return number + " voitures";
}

} // namespace lang
