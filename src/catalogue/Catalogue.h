// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/CatalogEntry.h"
#include "catalogue/RowKind.h"
#include "lang/Language.h"

#include <array>
#include <string_view>

namespace catalogue {

/// Rows of the catalogue and of every display list: 169 cars, 20 make headers, 19 separators.
inline constexpr int CatalogRowCount = 208;

/// The lookup's shared state: the index the next lookup reads and the entry it leaves.
struct CatalogLookup
{
    int SelectedIndex = 0;
    CatalogEntry CurrentEntry;

    /// Copies row SelectedIndex into CurrentEntry, every field written once; a header or
    /// separator row gives an all-empty entry. An index outside 0..207 changes nothing.
    void selectCatalogEntry();
};

/// The entry of catalogue row `row` on its own, without a lookup's shared state: empty for a
/// header, a separator or a row outside the catalogue.
CatalogEntry entryOfRow(int row);

/// The kind of row `index`, which must lie in 0..CatalogRowCount-1 (std::out_of_range otherwise).
RowKind rowKind(int index);

/// The display names follow the wizard's language.
using DisplayLanguage = lang::Language;

/// The 208 display names of one language, Windows-1252 bytes, in catalogue order.
const std::array<std::string_view, CatalogRowCount>& displayNames(DisplayLanguage language);

} // namespace catalogue
