// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "TableRows.h"

#include "catalogue/Catalogue.h"
#include "platform/Cp1252.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

using CarsFromTheTerminal = CliFixture;

std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

struct LanguageCase
{
    const char* code; // nullptr: no --language
    lang::Language language;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << testsupport::caseName(c.code ? c.code : "");
}

const LanguageCase languages[] = {
    {nullptr, lang::Language::German}, {"de", lang::Language::German},
    {"en", lang::Language::English},   {"cs", lang::Language::Czech},
    {"fr", lang::Language::French},
};

class ListCarsLanguages : public CarsFromTheTerminal,
                          public ::testing::WithParamInterface<LanguageCase>
{
};

} // namespace

// Every row in order, in each language, as the catalogue has it: number, kind, display name
// and main model file, in columns that line up.
TEST_P(ListCarsLanguages, ListCarsPrintsEveryRowOfTheCatalogue)
{
    const auto& [code, language] = GetParam();
    std::vector<std::string> arguments = {"--list-cars"};
    if (code)
        arguments.insert(arguments.end(), {"--language", code});
    ASSERT_EQ(command(arguments), 0);
    EXPECT_EQ(m_err.str(), "");
    std::istringstream lines(m_out.str());
    int row = 0;
    std::size_t modelColumn = 0;
    for (std::string line; std::getline(lines, line); ++row) {
        ASSERT_LT(row, catalogue::CatalogRowCount) << line;
        SCOPED_TRACE(line);
        EXPECT_EQ(std::stoi(line.substr(0, 3)), row);
        const catalogue::RowKind kind = catalogue::rowKind(row);
        EXPECT_EQ(trimmed(line.substr(5, 11)), kind == catalogue::RowKind::Car ? "car"
                                               : kind == catalogue::RowKind::MakeHeader
                                                   ? "make header"
                                                   : "separator");
        const std::size_t split = line.rfind("  ");
        ASSERT_NE(split, std::string::npos);
        const std::string model = catalogue::entryOfRow(row).PrimaryModel;
        EXPECT_EQ(line.substr(split + 2), model.empty() ? "-" : model);
        // A column has no trailing blank to show (a few names end with one).
        EXPECT_EQ(trimmed(line.substr(18, split - 18)),
                  trimmed(platform::cp1252ToUtf8(
                      catalogue::displayNames(language)[static_cast<std::size_t>(row)])));
        // The model column starts at one character on every line.
        const std::size_t column = platform::utf8ToCp1252(line.substr(0, split)).size();
        if (row == 0)
            modelColumn = column;
        EXPECT_EQ(column, modelColumn);
    }
    EXPECT_EQ(row, catalogue::CatalogRowCount);
}

INSTANTIATE_TEST_SUITE_P(Languages, ListCarsLanguages, ::testing::ValuesIn(languages),
                         ::testing::PrintToStringParamName());

namespace {

struct CarNameCase
{
    std::vector<std::string> arguments;
    int row;
    const char* recorded; // the car's name in the car list
};

// The row's test name, also where a failure prints the row.
void PrintTo(const CarNameCase& c, std::ostream* out)
{
    *out << testsupport::caseName(c.arguments);
}

const CarNameCase carNames[] = {
    {{"--car", "Bolt Ace Coupe (blue)"}, 1, "Bolt Ace Coupe (blau)"},
    {{"--car", "bolt ace coupe (BLEU)"}, 1, "Bolt Ace Coupe (blau)"},
    {{"--car", "BOLT ACE TUDOR (ZELEN\xC3\x89)"}, 29, "Bolt Ace Tudor (gr\xC3\xBCn)"},
    {{"--car", "Bolt Ace Coupe (blau)", "--language", "fr"}, 1, "Bolt Ace Coupe (bleu)"},
    {{"--language=en", "--car", "29"}, 29, "Bolt Ace Tudor (green)"},
    // The catalogue's name ends with a blank, which the list cannot show nor anyone type;
    // the car list keeps it.
    {{"--car", "schubert extra six tudor (white)"}, 142, "Schubert Extra Six Tudor (wei\xC3\x9F) "},
};

class CarNames : public CarsFromTheTerminal, public ::testing::WithParamInterface<CarNameCase>
{
};

} // namespace

// --car takes a name in any of the four languages, letter case aside; --language only decides
// the names the car list records. "--car 0" once answered in German and English mixed.
TEST_P(CarNames, CarNamesMatchInEveryLanguageAndTheCarListTakesTheLanguageChosen)
{
    const CarNameCase& c = GetParam();
    std::vector<std::string> arguments = {"--install", "--dry-run", "--game", gameFolder()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ASSERT_EQ(command(arguments), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("models/" + entry(c.row).PrimaryModel));
    EXPECT_THAT(m_out.str(), HasSubstr(std::string("  Roadster | ") + c.recorded + " | " +
                                       std::to_string(c.row) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, CarNames, ::testing::ValuesIn(carNames),
                         ::testing::PrintToStringParamName());

// A name that matches no one row lists some that contain it, and where to find them all.
// A name of another language than the one chosen says which it is.
TEST_F(CarsFromTheTerminal, ANameThatMatchesNoRowListsTheNamesThatContainIt)
{
    EXPECT_EQ(command({"--install", "--car", "v8 tudor (gre", "--game", gameFolder()}), 2);
    EXPECT_EQ(m_err.str(), "carinstaller: no car is named \"v8 tudor (gre\"; names that contain "
                           "it:\n"
                           "  79 \"Bolt V8 Tudor (green)\" (en)\n"
                           "  82 \"Bolt V8 Tudor (grey)\" (en)\n"
                           "carinstaller --list-cars lists every row with its name and model\n");
}

namespace {

struct ListCarsRefusal
{
    std::vector<std::string> arguments;
    const char* err;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ListCarsRefusal& c, std::ostream* out)
{
    *out << testsupport::caseName(c.arguments);
}

const ListCarsRefusal listCarsRefusals[] = {
    {{"--list-cars", "--list-cars"}, "--list-cars is given twice"},
    {{"--list-cars", "--history"},
     "only one of --undo, --history, --where, --install, "
     "--list-cars, --check, --help and --version"},
    {{"--list-cars", "--game", "/x"}, "--list-cars lists the car catalogue: it takes no --game"},
    {{"--list-cars", "--car", "1"}, "--car goes with --install only"},
    {{"--list-cars", "--language"}, "--language needs a value"},
    {{"--list-cars", "--language", "es"}, "--language takes de, en, cs or fr, not \"es\""},
    {{"--list-cars", "--language", "en", "--language=de"}, "--language is given twice"},
    {{"--language", "en"}, "--language goes with --install or --list-cars only"},
    {{"--history", "--language", "en"}, "--language goes with --install or --list-cars only"},
    {{"--list-cars", "cars"}, "unknown argument \"cars\""},
};

class ListCarsRefusals : public CarsFromTheTerminal,
                         public ::testing::WithParamInterface<ListCarsRefusal>
{
};

} // namespace

// The options of --list-cars, and --language now that two verbs take it.
TEST_P(ListCarsRefusals, ListCarsTakesOnlyTheLanguage)
{
    const ListCarsRefusal& c = GetParam();
    EXPECT_EQ(command(c.arguments), 2);
    EXPECT_THAT(m_err.str(), HasSubstr(c.err));
    EXPECT_THAT(m_err.str(), HasSubstr("carinstaller --list-cars [--language de|en|cs|fr]"));
    EXPECT_EQ(m_out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, ListCarsRefusals, ::testing::ValuesIn(listCarsRefusals),
                         ::testing::PrintToStringParamName());

TEST_F(CarsFromTheTerminal, TheHelpNamesListCars)
{
    ASSERT_EQ(command({"--help"}), 0);
    EXPECT_THAT(m_out.str(), HasSubstr("  --list-cars  List every row of the car catalogue"));
}
