// SPDX-License-Identifier: MIT
#include "platform/InOutError.h"
#include "TableRows.h"
#include "undo/UndoRecord.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

const std::string Sum(64, 'a');

} // namespace

TEST(UndoManifest, ReadsBackWhatItWrote)
{
    undo::UndoRecord record;
    record.Number = 4;
    record.Date = "2026-12-21 10:00:00 UTC";
    record.ModCarName = "Caf\xe9 Racer\nfile\t-\t-\tforged";
    record.ReplacedCars = {"Car one (1)", "Hill Billy (204)"};
    record.CreatedFolders = {"carchanger\\cars"};
    record.Files = {
        {"models\\a b.4ds", Sum, std::string(undo::NoFile)},
        {"carchanger\\cars\\1.txt", std::string(undo::NoFile), std::string(undo::NotNoted)}};
    record.WrittenFolders = {{"models", 65024, 123456789012}, {"carchanger\\cars", 1, 2}};

    const undo::UndoRecord read = undo::parseManifest(undo::formatManifest(record), 4);

    EXPECT_EQ(read.Number, 4);
    EXPECT_EQ(read.Date, record.Date);
    // A line end in the car name must not start a line of its own.
    EXPECT_EQ(read.ModCarName, "Caf\xe9 Racer file\t-\t-\tforged");
    EXPECT_EQ(read.ReplacedCars, record.ReplacedCars);
    EXPECT_EQ(read.CreatedFolders, record.CreatedFolders);
    ASSERT_EQ(read.Files.size(), 2u);
    EXPECT_EQ(read.Files[0].Path, "models\\a b.4ds");
    EXPECT_EQ(read.Files[0].Old, Sum);
    EXPECT_EQ(read.Files[1].New, undo::NotNoted);
    ASSERT_EQ(read.WrittenFolders.size(), 2u);
    EXPECT_EQ(read.WrittenFolders[0].Inode, 123456789012u);
    EXPECT_EQ(read.writtenFolderOf("carchanger\\cars\\1.txt")->Device, 1u);
    EXPECT_EQ(read.writtenFolderOf("maps\\body.bmp"), nullptr);
}

namespace {

struct DamagedCase
{
    const char* name;
    std::string text;
    const char* why;

    friend void PrintTo(const DamagedCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class UndoManifestDamaged : public ::testing::TestWithParam<DamagedCase>
{
};

} // namespace

std::vector<DamagedCase> damagedCases()
{
    const std::string header = "Car Installer undo record\n";
    return {
        {"empty", "", "empty"},
        {"other file", "LVF\n", "does not begin"},
        {"climbing out", header + "file\t-\t" + Sum + "\t..\\..\\etc\\passwd\n", "leaves"},
        {"absolute", header + "file\t-\t" + Sum + "\t/etc/passwd\n", "leaves"},
        {"drive", header + "file\t-\t" + Sum + "\tC:\\x\n", "leaves"},
        {"folder climbing out", header + "folder\t..\n", "leaves"},
        // The NUL is shown, not the end of the message.
        {"climbing out before a NUL", header + "folder\t.." + std::string(1, '\0') + "x\n",
         "the folder \"..\\x00x\" leaves"},
        {"short checksum", header + "file\tabc\t" + Sum + "\tmaps\\a.bmp\n", "checksum"},
        {"incomplete", header + "file\t" + Sum + "\n", "incomplete"},
        {"noted folder climbing out", header + "place\t1\t2\t..\\x\n", "leaves"},
        {"folder note without its inode", header + "place\t1\tmaps\n", "incomplete"},
    };
}

// A record is read from the game folder: one that names a path outside it must not make an
// undo write there.
TEST_P(UndoManifestDamaged, RefusesDamagedRecordsAndPathsLeavingTheGameFolder)
{
    const DamagedCase& c = GetParam();
    try {
        undo::parseManifest(c.text, 2);
        ADD_FAILURE() << "read";
    } catch (const platform::InOutError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Undo record 2 is damaged"));
        EXPECT_THAT(error.what(), HasSubstr(c.why));
    }
}

INSTANTIATE_TEST_SUITE_P(, UndoManifestDamaged, ::testing::ValuesIn(damagedCases()),
                         ::testing::PrintToStringParamName());

// A manifest cut at the end of a line read as a shorter record, and an undo then deleted the
// kept files that the lost lines named. A manifest now counts its entries on its last line;
// one written before that line existed is read as it was.
TEST(UndoManifest, AManifestCutAnywhereIsDamaged)
{
    undo::UndoRecord record;
    record.Date = "2026-12-21 10:00:00 UTC";
    record.ModCarName = "Roadster";
    record.ReplacedCars = {"Car one (1)"};
    record.CreatedFolders = {"carchanger"};
    record.Files = {{"models\\a.4ds", Sum, Sum}, {"maps\\b.bmp", std::string(undo::NoFile), Sum}};
    const std::string whole = undo::formatManifest(record);
    ASSERT_EQ(undo::parseManifest(whole, 1).Files.size(), 2u);

    for (std::size_t end = 0; end + 1 < whole.size(); ++end) {
        SCOPED_TRACE(end);
        EXPECT_THROW(undo::parseManifest(whole.substr(0, end), 1), platform::InOutError);
    }
    EXPECT_THROW(undo::parseManifest(whole + "file\t-\t" + Sum + "\tmaps\\c.bmp\n", 1),
                 platform::InOutError)
        << "a line after the count";

    const std::string before =
        "Car Installer undo record\ndate\tthen\ncar\tRoadster\nfile\t-\t" + Sum + "\tmaps\\b.bmp\n";
    EXPECT_EQ(undo::parseManifest(before, 1).Files.size(), 1u);
    EXPECT_EQ(undo::parseManifest(before.substr(0, before.find("file")), 1).Files.size(), 0u)
        << "an old manifest cannot tell a cut";
}

// The window names the replaced cars anew from their catalogue index, in its language; a name
// with brackets of its own still gives the index of its last pair, and a name without one
// gives none rather than a wrong car.
TEST(UndoManifest, TheIndexOfAReplacedCarIsTheNumberInItsLastBrackets)
{
    const struct
    {
        std::string_view replaced;
        std::optional<int> index;
    } cases[] = {
        {"Car one (1)", 1},    {"Hill Billy (204)", 204}, {"Bolt (blue) (17)", 17},
        {"Bolt (blue)", {}},   {"Car one ()", {}},        {"Car one (-3)", {}},
        {"Car one (12a)", {}}, {"Car one", {}},           {"(5)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(undo::replacedCarIndex(c.replaced), c.index) << c.replaced;
}
