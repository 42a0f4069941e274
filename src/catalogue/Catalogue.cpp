// SPDX-License-Identifier: MIT
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogRows.h"
#include "catalogue/SoundSet.h"

namespace catalogue {

namespace {

// Turns a row number into the file names of a car, copying the table's views into strings the
// entry owns. entryOfRow() runs the same lookup as the shared CatalogLookup, on a private one. A
// bad index leaves a lookup's entry untouched, whereas rowKind() throws.
constexpr SoundSet noSounds{};

bool inRange(int index)
{
    return index >= 0 && index < CatalogRowCount;
}

} // namespace

// The fresh lookup starts with an empty entry, which is what a row outside the table returns.
CatalogEntry entryOfRow(int row)
{
    CatalogLookup lookup;
    lookup.SelectedIndex = row;
    lookup.selectCatalogEntry();
    return lookup.CurrentEntry;
}

void CatalogLookup::selectCatalogEntry()
{
    // The lists report -1 while nothing is chosen; the previous entry must then stay in force.
    if (!inRange(SelectedIndex))
        return;
    const CatalogRow& row = catalogRows()[static_cast<std::size_t>(SelectedIndex)];
    const SoundSet& sounds = row.Sounds != nullptr ? *row.Sounds : noSounds;
    CurrentEntry.PrimaryModel = row.PrimaryModel;
    CurrentEntry.SecondaryModel = row.SecondaryModel;
    CurrentEntry.CrashModel = row.CrashModel;
    CurrentEntry.SoundOn = sounds.SoundOn;
    CurrentEntry.SoundOff = sounds.SoundOff;
    CurrentEntry.Sound0 = sounds.Sound0;
    CurrentEntry.Sound1 = sounds.Sound1;
    CurrentEntry.HornSound = sounds.HornSound;
}

RowKind rowKind(int index)
{
    // A negative index becomes a huge one in the cast, so at() rejects it as well.
    return catalogRows().at(static_cast<std::size_t>(index)).Kind;
}

} // namespace catalogue
