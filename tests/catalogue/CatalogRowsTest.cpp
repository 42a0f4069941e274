// SPDX-License-Identifier: MIT
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using catalogue::CatalogEntry;
using catalogue::CatalogLookup;
using catalogue::CatalogRowCount;
using catalogue::RowKind;

namespace {

// Runs the lookup once over the whole catalogue and keeps the entries in a list that the fixture's
// tests share, then checks that list for row kinds, file names, model pairs, crash models and
// sounds. Tests about cars go through cars(), which recognises a car by its filled PrimaryModel;
// the first test ties that notion to the two index sets and to rowKind. The expected rows and
// counts are written out by hand, so adding or moving a row means adjusting several tests
// together.
const std::set<int> headerRows{0,   32,  62,  84,  87,  92,  97,  101, 105, 111,
                               117, 128, 136, 150, 153, 161, 165, 171, 180, 188};
// Each separator stands directly before a header, as 31 does before 32. Row 0 is the one header
// without a separator, which is why there are 19 of these and 20 headers.
const std::set<int> separatorRows{31,  61,  83,  86,  91,  96,  100, 104, 110, 116,
                                  127, 135, 149, 152, 160, 164, 170, 179, 187};

std::vector<CatalogEntry> lookUpAllRows()
{
    std::vector<CatalogEntry> entries;
    // One lookup serves the whole loop, so a field that some row fails to write carries over from
    // the row before and shows up in the checks.
    CatalogLookup lookup;
    for (int index = 0; index < CatalogRowCount; ++index) {
        lookup.SelectedIndex = index;
        lookup.selectCatalogEntry();
        // The list needs its own copy here, because the next round overwrites CurrentEntry.
        entries.push_back(lookup.CurrentEntry);
    }
    return entries;
}

class CatalogRows : public testing::Test
{
protected:
    // Pairs each car with its row, so that a failure can name the row after the others have been
    // dropped. The result is built anew on each call and holds copies.
    static std::vector<std::pair<int, CatalogEntry>> cars()
    {
        std::vector<std::pair<int, CatalogEntry>> result;
        for (int index = 0; index < CatalogRowCount; ++index) {
            // A car that lost its PrimaryModel would silently drop out here and escape the tests
            // that use this list. HeadersSeparatorsAndCarsSitAtTheirIndices catches that case, as
            // it walks the rows themselves.
            if (!m_entries[index].PrimaryModel.empty())
                result.emplace_back(index, m_entries[index]);
        }
        return result;
    }

    // Filled once during static initialisation, before the tests run. The position in the list is
    // the row number, which lets tests index it directly.
    static inline const std::vector<CatalogEntry> m_entries = lookUpAllRows();
};

// The strict comparison refuses a name that is nothing but the suffix, such as ".4ds". It also has
// to come first, since the unsigned subtraction would wrap around for a text shorter than the
// suffix.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

TEST_F(CatalogRows, HeadersSeparatorsAndCarsSitAtTheirIndices)
{
    int carCount = 0;
    for (int index = 0; index < CatalogRowCount; ++index) {
        const CatalogEntry& entry = m_entries[index];
        if (headerRows.count(index) != 0) {
            EXPECT_EQ(catalogue::rowKind(index), RowKind::MakeHeader) << index;
            EXPECT_EQ(entry, CatalogEntry{}) << index;
        } else if (separatorRows.count(index) != 0) {
            EXPECT_EQ(catalogue::rowKind(index), RowKind::Separator) << index;
            EXPECT_EQ(entry, CatalogEntry{}) << index;
        } else {
            // What is in neither set must be a car, so a row missing from both sets fails here
            // instead of being skipped.
            ++carCount;
            EXPECT_EQ(catalogue::rowKind(index), RowKind::Car) << index;
            EXPECT_FALSE(entry.PrimaryModel.empty()) << index;
            EXPECT_FALSE(entry.SecondaryModel.empty()) << index;
            EXPECT_FALSE(entry.CrashModel.empty()) << index;
        }
    }
    // 208 rows less 20 headers and 19 separators leave 169 cars.
    EXPECT_EQ(carCount, 169);
    // Outside the range rowKind throws, whereas selectCatalogEntry leaves its entry unchanged.
    // Both ends are tried at the first index beyond the rows.
    EXPECT_THROW(catalogue::rowKind(-1), std::out_of_range);
    EXPECT_THROW(catalogue::rowKind(CatalogRowCount), std::out_of_range);
}

TEST_F(CatalogRows, EveryNameIsABareModelOrSoundFileName)
{
    for (const auto& [index, car] : cars()) {
        for (const std::string* model : {&car.PrimaryModel, &car.SecondaryModel, &car.CrashModel})
            EXPECT_TRUE(endsWith(*model, ".4ds")) << index << ": " << *model;
        for (const std::string* sound :
             {&car.SoundOn, &car.SoundOff, &car.Sound0, &car.Sound1, &car.HornSound}) {
            // A sound may be absent, a model may not, so only the sounds are allowed to be empty.
            if (!sound->empty()) {
                EXPECT_TRUE(endsWith(*sound, ".wav")) << index << ": " << *sound;
            }
        }
        // Path separators, drive colons and blanks are ruled out for all eight names. An empty
        // sound passes, because a search in an empty string finds nothing.
        for (const std::string* name :
             {&car.PrimaryModel, &car.SecondaryModel, &car.CrashModel, &car.SoundOn, &car.SoundOff,
              &car.Sound0, &car.Sound1, &car.HornSound})
            EXPECT_EQ(name->find_first_of("\\/: "), std::string::npos) << index << ": " << *name;
    }
}

TEST_F(CatalogRows, ModelNamesBelongToOneCarAndNeverDoubleAsCrashModels)
{
    std::set<std::string> primaries;
    std::set<std::string> secondaries;
    std::set<std::string> crashes;
    std::set<int> sameTwice;
    for (const auto& [index, car] : cars()) {
        primaries.insert(car.PrimaryModel);
        secondaries.insert(car.SecondaryModel);
        crashes.insert(car.CrashModel);
        if (car.SecondaryModel == car.PrimaryModel)
            sameTwice.insert(index);
    }
    // As many different names as cars means that no two cars share a primary model; the next line
    // says the same of the secondary ones.
    EXPECT_EQ(primaries.size(), 169u);
    EXPECT_EQ(secondaries.size(), 169u);
    EXPECT_EQ(crashes.size(), 46u);
    // These cars use one file for both models, which is why the overlap check further down has to
    // exempt them.
    EXPECT_EQ(sameTwice, (std::set<int>{145, 146, 147}));
    for (const std::string& crash : crashes) {
        EXPECT_EQ(primaries.count(crash), 0u) << crash;
        EXPECT_EQ(secondaries.count(crash), 0u) << crash;
    }
    // Apart from rows 145-147 the two sets overlap nowhere either.
    for (const std::string& primary : primaries) {
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test. It exempts "chev00.4ds" to "chev02.4ds", which are primary and secondary at once.
        if (primary.rfind("chev0", 0) != 0) {
            EXPECT_EQ(secondaries.count(primary), 0u) << primary;
        }
    }
}

// The usual pair: "...0N.4ds" and "...1N.4ds". A slip in one digit or letter of either name
// breaks it, so only the known exceptions may depart from it.
TEST_F(CatalogRows, SecondaryModelFollowsThePrimaryExceptInSevenRows)
{
    std::set<int> departures;
    for (const auto& [index, car] : cars()) {
        const std::string& primary = car.PrimaryModel;
        std::string expected = primary;
        // The sixth character from the end is the first of the two digits: in "fordtco00.4ds", 13
        // characters long, it is index 7, and setting it to '1' gives "fordtco10.4ds". The length
        // test must come first to keep the index from wrapping.
        const bool shaped =
            primary.size() > 6 && endsWith(primary, ".4ds") && primary[primary.size() - 6] == '0';
        if (shaped)
            expected[primary.size() - 6] = '1';
        // A primary name of another shape counts as a departure whatever its secondary is, because
        // no expected name can be formed from it.
        if (!shaped || car.SecondaryModel != expected)
            departures.insert(index);
    }
    // Rows 33 to 36 use the secondaries 10 to 13 shifted by one: "ForAca00.4ds" would call for
    // "ForAca10.4ds" but has 11, and the 10 goes to row 36.
    EXPECT_EQ(departures, (std::set<int>{33, 34, 35, 36, 145, 146, 147}));

    // The set above only proves that these rows differ from the rule, so the exact names are
    // pinned here.
    const std::map<int, std::pair<std::string, std::string>> pairs{
        {33, {"ForAca00.4ds", "ForAca11.4ds"}}, {34, {"ForAca01.4ds", "ForAca12.4ds"}},
        {35, {"ForAca02.4ds", "ForAca13.4ds"}}, {36, {"ForAca03.4ds", "ForAca10.4ds"}},
        {145, {"chev00.4ds", "chev00.4ds"}},    {146, {"chev01.4ds", "chev01.4ds"}},
        {147, {"chev02.4ds", "chev02.4ds"}}};
    for (const auto& [index, names] : pairs) {
        EXPECT_EQ(m_entries[index].PrimaryModel, names.first) << index;
        EXPECT_EQ(m_entries[index].SecondaryModel, names.second) << index;
    }
}

TEST_F(CatalogRows, CrashModelsAreSharedAcrossRows)
{
    std::map<std::string, int> uses;
    for (const auto& [index, car] : cars())
        ++uses[car.CrashModel];
    // Only these eight of the 46 crash models have their use counted; together they serve 94 of
    // the 169 cars.
    const std::map<std::string, int> shared{
        {"fordTrun.4ds", 21}, {"fordor.4ds", 21},   {"pont_ford.4ds", 13}, {"fordAtud.4ds", 12},
        {"coupe.4ds", 8},     {"pont_coup.4ds", 7}, {"delivery.4ds", 6},   {"fordApickD.4ds", 6}};
    // Indexing the map adds a missing name with a count of 0, so a model that is used nowhere
    // fails the comparison instead of throwing.
    for (const auto& [name, count] : shared)
        EXPECT_EQ(uses[name], count) << name;

    // Counts cannot tell which row uses a model, so these rows are checked by index.
    EXPECT_EQ(m_entries[131].CrashModel, "cad4.4ds");
    EXPECT_EQ(m_entries[133].CrashModel, "cad4.4ds");
    for (const int index : {88, 89, 90, 162})
        EXPECT_EQ(m_entries[index].CrashModel, "speedster.4ds") << index;
    EXPECT_EQ(m_entries[198].CrashModel, "fordTrun.4ds");
}

TEST_F(CatalogRows, SevenCarsHaveNoHornAndFourteenPrototypesOnlyAHorn)
{
    std::set<int> withoutHorn;
    std::set<int> hornOnly;
    for (const auto& [index, car] : cars()) {
        // Each test for a filled sound adds 1 or 0, giving 4 for row 1 and 0 for row 189. Anything
        // between would be a car with an incomplete engine set.
        const int engineSounds = !car.SoundOn.empty() + !car.SoundOff.empty() +
                                 !car.Sound0.empty() + !car.Sound1.empty();
        EXPECT_TRUE(engineSounds == 0 || engineSounds == 4) << index;
        if (car.HornSound.empty())
            withoutHorn.insert(index);
        if (engineSounds == 0)
            hornOnly.insert(index);
    }
    EXPECT_EQ(withoutHorn, (std::set<int>{85, 93, 102, 103, 163, 194, 202}));
    // This set and the one above have no row in common, so no car is left without any sound.
    EXPECT_EQ(hornOnly, (std::set<int>{189, 190, 191, 192, 193, 195, 196, 197, 198, 199, 200, 203,
                                       204, 205}));
}

namespace {

struct SoundSetCase
{
    // Both ends of a range are included, so a single row is written as {85, 85}.
    std::vector<std::pair<int, int>> rowRanges;
    // The order is on, off, 0, 1, horn. The test below builds its array from the entry in the same
    // order, and the two must change together.
    std::array<std::string, 5> sounds;
};

// The 33 sound sets with the rows that use each, typed from the game's file list.
const std::vector<SoundSetCase> soundSets{
    {{{1, 30}}, {"fordT_on.wav", "fordT_off.wav", "fordT_0.wav", "fordT_1.wav", "horn11.wav"}},
    {{{33, 60}, {181, 181}, {183, 183}},
     {"fordA_on.wav", "fordA_off.wav", "fordA_0.wav", "fordA_1.wav", "horn1.wav"}},
    {{{63, 82}}, {"fordV8_on.wav", "fordV8_off.wav", "fordV8_0.wav", "fordV8_1.wav", "horn5.wav"}},
    {{{85, 85}}, {"bug_on.wav", "bug_off.wav", "miller_0.wav", "miller_1.wav", ""}},
    {{{88, 90}}, {"aubur_on.wav", "aubur_off.wav", "aubur_0.wav", "aubur_1.wav", "horn9.wav"}},
    {{{93, 93}}, {"alfa8C_on.wav", "alfa8C_of.wav", "alfa8C_0.wav", "alfa_1.wav", ""}},
    {{{94, 95}}, {"alfa8C_on.wav", "alfa8C_of.wav", "alfa8C_0.wav", "alfa8C_1.wav", "horn13.wav"}},
    {{{98, 99}}, {"merc_on.wav", "merc_off.wav", "merc_0.wav", "merc_1.wav", "horn13.wav"}},
    {{{102, 103}}, {"bug_on.wav", "bug_off.wav", "bug_0.wav", "bug_2.wav", ""}},
    {{{106, 109}},
     {"pontiac_on.wav", "pontiac_off.wav", "pontiac_0.wav", "pontiac_1.wav", "horn3.wav"}},
    {{{112, 115}}, {"black_on.wav", "black_off.wav", "black_0.wav", "black_1.wav", "horn5.wav"}},
    {{{118, 126}},
     {"hudson_on.wav", "hudson_off.wav", "hudson_0.wav", "pontiac_1.wav", "horn7.wav"}},
    {{{129, 129}}, {"cad_on.wav", "cad_off.wav", "cad_0.wav", "cad_1.wav", "horn13.wav"}},
    {{{130, 134}}, {"cad_on.wav", "cad_off.wav", "cad_0.wav", "cad_1.wav", "horn12.wav"}},
    {{{137, 144}}, {"cheve_on.wav", "cheve_of.wav", "cheve_0.wav", "cheve_1.wav", "horn3.wav"}},
    {{{145, 148}}, {"chev6_on.wav", "chev6_off.wav", "chev6_0.wav", "chev6_1.wav", "horn10.wav"}},
    {{{151, 151}}, {"arrow_on.wav", "arrow_off.wav", "arrow_0.wav", "arrow_1.wav", "horn14.wav"}},
    {{{154, 157}}, {"cord_on.wav", "cord_off.wav", "cord_0.wav", "cord10_1.wav", "horn9.wav"}},
    {{{158, 159}}, {"cord_on.wav", "cord_off.wav", "cord_0.wav", "cord_1.wav", "horn9.wav"}},
    {{{162, 162}}, {"dues_on.wav", "dues_off.wav", "dues_0.wav", "dues_1.wav", "horn14.wav"}},
    {{{163, 163}}, {"bug_on.wav", "bug_off.wav", "deu_0.wav", "deu_1.wav", ""}},
    {{{166, 169}},
     {"airflow_on.wav", "airflow_of.wav", "airflow_0.wav", "airflow_1.wav", "horn4.wav"}},
    {{{172, 178}}, {"buick_on.wav", "buick_off.wav", "buick_0.wav", "buick_1.wav", "horn6.wav"}},
    {{{182, 182}, {184, 186}},
     {"truck_on.wav", "truck_of.wav", "truck_0.wav", "truck_1.wav", "horn8.wav"}},
    {{{189, 189}, {191, 192}, {200, 200}}, {"", "", "", "", "horn13.wav"}},
    {{{190, 190}, {193, 193}, {199, 199}}, {"", "", "", "", "horn5.wav"}},
    {{{194, 194}}, {"jet_on.wav", "jet_off.wav", "jet_0.wav", "jet_1.wav", ""}},
    {{{195, 195}, {198, 198}}, {"", "", "", "", "horn2.wav"}},
    {{{196, 197}, {205, 205}}, {"", "", "", "", "horn1.wav"}},
    {{{201, 201}}, {"ele_on.wav", "ele_off.wav", "ele0.wav", "ele1.wav", "horn9.wav"}},
    {{{202, 202}}, {"m6H_on.wav", "m6H_off.wav", "m6H_0.wav", "m6H_1.wav", ""}},
    {{{203, 204}}, {"", "", "", "", "horn12.wav"}},
    {{{206, 207}}, {"phant_on.wav", "phant_off.wav", "phant_0.wav", "phant_1.wav", "horn14.wav"}},
};

} // namespace

TEST_F(CatalogRows, EveryCarTakesItsFiveSoundsFromOneOfTheSets)
{
    ASSERT_EQ(soundSets.size(), 33u);
    std::set<int> covered;
    for (std::size_t set = 0; set < soundSets.size(); ++set) {
        for (const auto& [first, last] : soundSets[set].rowRanges) {
            for (int index = first; index <= last; ++index) {
                // Inserting a row a second time yields false, so overlapping ranges are reported.
                EXPECT_TRUE(covered.insert(index).second) << index;
                const CatalogEntry& car = m_entries[index];
                const std::array<std::string, 5> sounds{car.SoundOn, car.SoundOff, car.Sound0,
                                                        car.Sound1, car.HornSound};
                // Sets are numbered from 1 in the message, to be counted off in the table above.
                EXPECT_EQ(sounds, soundSets[set].sounds) << "row " << index << ", set " << set + 1;
            }
        }
    }
    std::set<int> carRows;
    for (const auto& [index, car] : cars())
        carRows.insert(index);
    // Equality works both ways: a car outside the ranges fails, and so does a range that takes in
    // a header or separator.
    EXPECT_EQ(covered, carRows);
}
