// SPDX-License-Identifier: MIT
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

using catalogue::CatalogRowCount;
using catalogue::DisplayLanguage;
using catalogue::displayNames;
using catalogue::RowKind;

namespace {

// Checks the display names in three ways: chosen rows against text typed here, the form of each
// name against rowKind, and the other languages against names rebuilt from the German list by
// swapping the colour word. The order German, English, Czech, French holds it together, since a
// position in this array also picks the column in namesCases and colourWords. Reordering one of
// them alone would compare the wrong languages. Names are byte strings in Windows-1252, so letters
// beyond ASCII are written as hex escapes.
constexpr std::array<DisplayLanguage, 4> languages{DisplayLanguage::German,
                                                   DisplayLanguage::English, DisplayLanguage::Czech,
                                                   DisplayLanguage::French};

// Judges a row by its text alone: an empty name is a separator, "[--other cars--]" a header,
// anything else a car. A header that lost one of its brackets therefore reads as a car and
// disagrees with rowKind.
RowKind kindOfName(std::string_view name)
{
    if (name.empty())
        return RowKind::Separator;
    if (name.starts_with("[--") && name.ends_with("--]"))
        return RowKind::MakeHeader;
    return RowKind::Car;
}

struct NamesCase
{
    // Also forms the test's name, so a row may appear only once in the table.
    int row;
    std::array<std::string_view, 4> names; // German, English, Czech, French
};

// One row per colour word, and the rows whose text departs from the plain rule.
const NamesCase namesCases[]{
    {1,
     {"Bolt Ace Coupe (blau)", "Bolt Ace Coupe (blue)", "Bolt Ace Coupe (modr\xE9)",
      "Bolt Ace Coupe (bleu)"}},
    {2,
     {"Bolt Ace Coupe (dunkelblau)", "Bolt Ace Coupe (darkblue)", "Bolt Ace Coupe (tmavo modr\xE9)",
      "Bolt Ace Coupe (bleu fonc\xE9)"}},
    {3,
     {"Bolt Ace Coupe (braun)", "Bolt Ace Coupe (brown)", "Bolt Ace Coupe (hned\xE9)",
      "Bolt Ace Coupe (brun)"}},
    {4,
     {"Bolt Ace Coupe (gr\xFC"
      "n)",
      "Bolt Ace Coupe (green)", "Bolt Ace Coupe (zelen\xE9)", "Bolt Ace Coupe (vert)"}},
    {5,
     {"Bolt Ace Coupe (rot)", "Bolt Ace Coupe (red)", "Bolt Ace Coupe (cerven\xE9)",
      "Bolt Ace Coupe (rouge)"}},
    {66,
     {"Bolt V8 Coupe (grau)", "Bolt V8 Coupe (grey)", "Bolt V8 Coupe (sed\xE9)",
      "Bolt V8 Coupe (gris)"}},
    {85, {"Brubaker 4WD", "Brubaker 4WD", "Brubaker 4WD", "Brubaker 4WD"}},
    {88,
     {"Kalvo Speedster (silber)", "Kalvo Speedster (silver)",
      "Kalvo Speedster (str\xED"
      "brn\xE9)",
      "Kalvo Speedster (argent\xE9)"}},
    {95,
     {"Caesar 8C Mostro (schwarz)", "Caesar 8C Mostro (black)", "Caesar 8C Mostro (cern\xE9)",
      "Caesar 8C Mostro (noir)"}},
    {98,
     {"Celeste Marquee (wei\xDF)", "Celeste Marquee (white)",
      "Celeste Marquee (b\xED"
      "l\xE9)",
      "Celeste Marquee (blanc)"}},
    {107,
     {"Crusader Chromium Forder (pink)", "Crusader Chromium Forder (purple)",
      "Crusader Chromium Forder (ruzov\xE9)", "Crusader Chromium Forder (ros\xE9)"}},
    {119,
     {"Guardian Terraplane Coupe (beige)", "Guardian Terraplane Coupe (beige)",
      "Guardian Terraplane Coupe (b\xE9"
      "zov\xE9)",
      "Guardian Terraplane Coupe (beige)"}},
    {142,
     {"Schubert Extra Six Tudor (wei\xDF) ", "Schubert Extra Six Tudor (white) ",
      "Schubert Extra Six Tudor (b\xED"
      "l\xE9) ",
      "Schubert Extra Six Tudor (blanc) "}},
    {154,
     {"Thor 810 Phaeton (orange)", "Thor 810 Phaeton (orange)", "Thor 810 Phaeton (oranzov\xE9)",
      "Thor 810 Phaeton (orange)"}},
    {166,
     {"Ulver Airstream Fordor (gr\xFC"
      "n-gelb)",
      "Ulver Airstream Fordor (green-yellow)", "Ulver Airstream Fordor (tmavozlut\xE9)",
      "Ulver Airstream Fordor (jaune fonc\xE9)"}},
    {167,
     {"Ulver Airstream Fordor (dunkelgr\xFC"
      "n)",
      "Ulver Airstream Fordor (darkgreen)", "Ulver Airstream Fordor (tmavozelen\xE9)",
      "Ulver Airstream Fordor (vert fonc\xE9)"}},
    {180,
     {"[--andere Autos--]", "[--other cars--]", "[--jin\xE1 auta--]", "[--autres voitures--]"}},
    {188, {"[--Prototypen--]", "[--prototypes--]", "[--prototypy--]", "[--prototypes--]"}},
    {207, {"Manta Taxi", "Manta Taxi", "Manta Taxi", "Manta Taxi"}},
};

// The row's test name, also where a failure prints the row.
void PrintTo(const NamesCase& c, std::ostream* out)
{
    *out << "Row" << c.row;
}

class NamedRows : public testing::TestWithParam<NamesCase>
{
};

TEST_P(NamedRows, RowsNamedInEveryLanguage)
{
    const NamesCase& c = GetParam();
    // The index is needed beside the language itself, because it selects the matching column of
    // the expected names.
    for (std::size_t language = 0; language < languages.size(); ++language)
        EXPECT_EQ(displayNames(languages[language])[c.row], c.names[language])
            << "language " << language;
}

// The name generator takes its text from PrintTo, so that text must stay a valid test name of
// letters and digits, such as "Row85".
INSTANTIATE_TEST_SUITE_P(Rows, NamedRows, testing::ValuesIn(namesCases),
                         testing::PrintToStringParamName());

} // namespace

TEST(DisplayNames, EveryListHasTheCatalogueKindAtEveryRow)
{
    for (const DisplayLanguage language : languages) {
        const auto& names = displayNames(language);
        for (int row = 0; row < CatalogRowCount; ++row)
            EXPECT_EQ(kindOfName(names[row]), catalogue::rowKind(row))
                << "row " << row << ": " << names[row];
    }
}

namespace {

// German, English, Czech, French.
using ColourWords = std::array<std::string_view, 4>;
// The first column is the key that coloursOf searches. Some words are split into two literals
// because a hex escape swallows all hex digits after it: in the Czech word for silver, the "b"
// after \xED would otherwise become part of the number.
const ColourWords colourWords[]{
    {"blau", "blue", "modr\xE9", "bleu"},
    {"dunkelblau", "darkblue", "tmavo modr\xE9", "bleu fonc\xE9"},
    {"braun", "brown", "hned\xE9", "brun"},
    {"gr\xFC"
     "n",
     "green", "zelen\xE9", "vert"},
    {"rot", "red", "cerven\xE9", "rouge"},
    {"grau", "grey", "sed\xE9", "gris"},
    {"silber", "silver",
     "str\xED"
     "brn\xE9",
     "argent\xE9"},
    {"schwarz", "black", "cern\xE9", "noir"},
    {"wei\xDF", "white",
     "b\xED"
     "l\xE9",
     "blanc"},
    {"pink", "purple", "ruzov\xE9", "ros\xE9"},
    {"beige", "beige",
     "b\xE9"
     "zov\xE9",
     "beige"},
    {"orange", "orange", "oranzov\xE9", "orange"},
    {"gr\xFC"
     "n-gelb",
     "green-yellow", "tmavozlut\xE9", "jaune fonc\xE9"},
    {"dunkelgr\xFC"
     "n",
     "darkgreen", "tmavozelen\xE9", "vert fonc\xE9"},
};

// Returns a pointer into the table, or null for a word that is not in its German column. The match
// is exact, so "dunkelblau" does not find "blau".
const ColourWords* coloursOf(std::string_view germanWord)
{
    for (const ColourWords& words : colourWords) {
        if (words[0] == germanWord)
            return &words;
    }
    return nullptr;
}

} // namespace

// Apart from the headers of rows 180 and 188 only the colour word follows the language;
// row 142 alone keeps a trailing blank.
TEST(DisplayNames, OtherLanguagesTranslateOnlyTheGermanColourWord)
{
    const auto& german = displayNames(DisplayLanguage::German);
    std::set<std::string_view> coloursSeen;
    for (int row = 0; row < CatalogRowCount; ++row) {
        if (row == 180 || row == 188)
            continue;
        // The blank of row 142 belongs to the tail, so cutting out the word and putting the name
        // together again both allow for it.
        const std::string_view tail = row == 142 ? ") " : ")";
        const std::string_view name = german[row];
        // Searching from the end finds the last bracket, where the colour stands.
        const auto open = name.rfind(" (");
        // Stays null for names without a colour, such as "Brubaker 4WD", which must then read the
        // same in all four languages.
        const ColourWords* colours = nullptr;
        if (open != std::string_view::npos && name.ends_with(tail)) {
            // For "Bolt Ace Coupe (blau)", open is 14 and the size 21, so the word starts at 16
            // and has 21 - 14 - 2 - 1 = 4 letters.
            const std::string_view word =
                name.substr(open + 2, name.size() - open - 2 - tail.size());
            colours = coloursOf(word);
            // An unknown colour is reported without ending the test; the null pointer then makes
            // the loop below expect the German name unchanged.
            EXPECT_NE(colours, nullptr) << "row " << row << ": unknown colour " << word;
            coloursSeen.insert(word);
        }
        // Starts at 1 because column 0 is German, the source of the expected names.
        for (std::size_t language = 1; language < languages.size(); ++language) {
            std::string expected(name);
            if (colours != nullptr) {
                expected = std::string(name.substr(0, open)) + " (" +
                           std::string((*colours)[language]) + std::string(tail);
            }
            EXPECT_EQ(displayNames(languages[language])[row], expected)
                << "row " << row << ", language " << language;
        }
        // Works in both directions: row 142 must keep its blank, and no other row compared here
        // may gain one.
        EXPECT_EQ(name.ends_with(" "), row == 142) << row;
    }
    // Unknown words have already failed above, so equal counts mean that each colour of the table
    // occurs in the German list.
    EXPECT_EQ(coloursSeen.size(), std::size(colourWords));
}

TEST(DisplayNames, NonAsciiLettersAreSingleWindows1252Bytes)
{
    const std::string_view green = displayNames(DisplayLanguage::German)[4];
    // The length is 21 only if the umlaut takes one byte; in UTF-8 it would be 22. Stopping here
    // also protects the access to index 18.
    ASSERT_EQ(green.size(), 21u);
    // Where plain char is signed, this byte would be negative and never equal 0xFC without the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(green[18]), 0xFCu);

    const std::set<unsigned char> allowed{0xDF, 0xFC, 0xE1, 0xE9, 0xED};
    for (const DisplayLanguage language : languages) {
        for (const std::string_view name : displayNames(language)) {
            for (const char ch : name) {
                const auto byte = static_cast<unsigned char>(ch);
                if (byte >= 0x80) {
                    EXPECT_EQ(allowed.count(byte), 1u) << name;
                }
            }
        }
    }
}
