// SPDX-License-Identifier: MIT
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

using catalogue::CatalogEntry;
using catalogue::CatalogLookup;

namespace {

// Fills a CatalogLookup through the lookUp helper, which writes SelectedIndex and then calls
// selectCatalogEntry, and compares CurrentEntry with rows typed out here. The tests cover the
// fresh state, rows that empty the entry, indices that leave it alone and cars that overwrite it.
// Another car is loaded first wherever leftovers matter, because an entry that starts empty cannot
// show whether a field was cleared or merely never written.
const CatalogEntry row1{"fordtco00.4ds", "fordtco10.4ds", "fordTrun.4ds", "fordT_on.wav",
                        "fordT_off.wav", "fordT_0.wav",   "fordT_1.wav",  "horn11.wav"};

const CatalogEntry row207{"phantomtaxi00.4ds", "phantomtaxi10.4ds", "phantom.4ds", "phant_on.wav",
                          "phant_off.wav",     "phant_0.wav",       "phant_1.wav", "horn14.wav"};

// The index has to be stored before the call, which takes no argument. Passing the same object in
// again shows what the earlier lookup left behind.
void lookUp(CatalogLookup& lookup, int index)
{
    lookup.SelectedIndex = index;
    lookup.selectCatalogEntry();
}

} // namespace

TEST(CatalogLookup, StartsAtRowZeroWithAnEmptyEntry)
{
    const CatalogLookup lookup;
    EXPECT_EQ(lookup.SelectedIndex, 0);
    EXPECT_EQ(lookup.CurrentEntry, CatalogEntry{});
}

TEST(CatalogLookup, HeaderAndSeparatorRowsEmptyEveryFieldOfThePreviousCar)
{
    // Both kinds of row without a car are covered: 0, 32, 180 and 188 are headers, 31, 61, 179 and
    // 187 are separators.
    for (const int index : {0, 31, 32, 61, 179, 180, 187, 188}) {
        CatalogLookup lookup;
        lookUp(lookup, 1);
        // Stops here if row 1 did not load, since the emptiness check below would then prove
        // nothing.
        ASSERT_EQ(lookup.CurrentEntry, row1);
        lookUp(lookup, index);
        EXPECT_EQ(lookup.CurrentEntry, CatalogEntry{}) << "row " << index;
    }
}

TEST(CatalogLookup, OutOfRangeIndexLeavesTheEntryAsItWas)
{
    // Valid rows run from 0 to 207, so -1 and 208 are the nearest misses on either side.
    for (const int index : {-1, 208, INT_MIN, INT_MAX}) {
        CatalogLookup lookup;
        lookUp(lookup, index);
        EXPECT_EQ(lookup.CurrentEntry, CatalogEntry{}) << "before any lookup, index " << index;

        // The same object goes on after the refused index, so row 1 must still load, and the
        // second refusal must keep it instead of emptying it as a header row would.
        lookUp(lookup, 1);
        lookUp(lookup, index);
        EXPECT_EQ(lookup.CurrentEntry, row1) << "after row 1, index " << index;
        // The refused index is neither clamped nor reset, so SelectedIndex and CurrentEntry can
        // name different rows.
        EXPECT_EQ(lookup.SelectedIndex, index);
    }
}

struct LookupCase
{
    int before;
    int index;
    CatalogEntry expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookupCase.
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << "row " << c.index << " after row " << c.before;
}

class CatalogLookupAfterAnotherCar : public testing::TestWithParam<LookupCase>
{
};

// Each row is looked up right after a car whose eight fields are all set, so a field the
// lookup forgets to write shows up as a leftover.
TEST_P(CatalogLookupAfterAnotherCar, WritesEveryFieldOfTheRow)
{
    const LookupCase& c = GetParam();
    CatalogLookup lookup;
    lookUp(lookup, c.before);
    lookUp(lookup, c.index);
    EXPECT_EQ(lookup.CurrentEntry, c.expected);
}

// Row 198 follows 207 and not 1 because it shares "fordTrun.4ds" with row 1, where a crash model
// left unwritten would go unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogLookupAfterAnotherCar,
    testing::Values(
        // No horn: the previous car's "horn11.wav" must not survive.
        LookupCase{1,
                   85,
                   {"miller00.4ds", "miller10.4ds", "millerRacing.4ds", "bug_on.wav", "bug_off.wav",
                    "miller_0.wav", "miller_1.wav", ""}},
        LookupCase{1,
                   93,
                   {"alfa00.4ds", "alfa10.4ds", "alfaMonza.4ds", "alfa8C_on.wav", "alfa8C_of.wav",
                    "alfa8C_0.wav", "alfa_1.wav", ""}},
        // Horn only: the four engine sounds are emptied.
        LookupCase{
            1,
            189,
            {"Flamer00.4ds", "Flamer10.4ds", "FlamerCRASH.4ds", "", "", "", "", "horn13.wav"}},
        LookupCase{
            207, 198, {"FThot00.4ds", "FThot10.4ds", "fordTrun.4ds", "", "", "", "", "horn2.wav"}},
        // Model pairs that do not follow the usual 0-to-1 naming.
        LookupCase{1,
                   33,
                   {"ForAca00.4ds", "ForAca11.4ds", "coupe.4ds", "fordA_on.wav", "fordA_off.wav",
                    "fordA_0.wav", "fordA_1.wav", "horn1.wav"}},
        LookupCase{1,
                   36,
                   {"ForAca03.4ds", "ForAca10.4ds", "coupe.4ds", "fordA_on.wav", "fordA_off.wav",
                    "fordA_0.wav", "fordA_1.wav", "horn1.wav"}},
        LookupCase{1,
                   145,
                   {"chev00.4ds", "chev00.4ds", "fordor.4ds", "chev6_on.wav", "chev6_off.wav",
                    "chev6_0.wav", "chev6_1.wav", "horn10.wav"}},
        LookupCase{1,
                   98,
                   {"merced500K00.4ds", "merced500K10.4ds", "MERCEDES.4ds", "merc_on.wav",
                    "merc_off.wav", "merc_0.wav", "merc_1.wav", "horn13.wav"}},
        LookupCase{1,
                   201,
                   {"cord_sedanH00.4ds", "cord_sedanH10.4ds", "cord_sedanHD.4ds", "ele_on.wav",
                    "ele_off.wav", "ele0.wav", "ele1.wav", "horn9.wav"}},
        LookupCase{1,
                   202,
                   {"chevroletm6H00.4ds", "chevroletm6H10.4ds", "chevroletm6HD.4ds", "m6H_on.wav",
                    "m6H_off.wav", "m6H_0.wav", "m6H_1.wav", ""}},
        LookupCase{207, 1, row1}, LookupCase{1, 207, row207}),
    [](const testing::TestParamInfo<LookupCase>& test) {
        // Test names must be unique within the suite, so an index can be the target of one case
        // only.
        return "Row" + std::to_string(test.param.index);
    });
