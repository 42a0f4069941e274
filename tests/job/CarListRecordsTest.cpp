// SPDX-License-Identifier: MIT
// The records an installation keeps in the game folder's car list and texture lists, as the
// job writes them with the game files: the rows it renames or adds, the texture list of each
// car, the car list read from the game folder the run goes into, and a list that cannot be
// read or written, which stops the run before anything changes.
#include "InstallFixture.h"
#include "TableRows.h"

#include "records/CarList.h"
#include "records/CarListFormat.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using catalogue::DisplayLanguage;
using records::CarListRow;
using testing::HasSubstr;

constexpr const char* CarListFile = "carchanger/cars/carlist.sav";

class CarListRecords : public InstallFixture
{
protected:
    CarListRecords() { m_input.MapFiles = {"body.bmp", "wheel.bmp"}; }

    static records::ReplacedCar car(int index, DisplayLanguage language = DisplayLanguage::German)
    {
        return {index, std::string(catalogue::displayNames(language)[index])};
    }

    static CarListRow row(std::string caption, int index,
                          DisplayLanguage language = DisplayLanguage::German)
    {
        return {std::move(caption), {car(index, language).DisplayName, std::to_string(index)}, 0};
    }

    /// The run as the window asks for it: the one car of the combo box, or (multiple) the
    /// selected rows, recorded under the names of the language in force.
    job::InstallJobInput input(std::vector<int> rows, std::string modCar = "Roadster",
                               DisplayLanguage language = DisplayLanguage::German,
                               bool multiple = false) const
    {
        job::InstallJobInput job;
        job.Install = m_input;
        job.Install.Cars.clear();
        job.ModCarName = std::move(modCar);
        job.MultipleMode = multiple;
        for (const int index : rows) {
            job.Cars.push_back(car(index, language));
            if (catalogue::CatalogEntry entry = catalogue::entryOfRow(index);
                !multiple || !entry.PrimaryModel.empty())
                job.Install.Cars.push_back(std::move(entry));
        }
        return job;
    }

    platform::Result<job::InstallJobOutcome> record(const job::InstallJobInput& job)
    {
        return job::InstallJob(m_fs).run(job);
    }

    void writeList(const std::vector<CarListRow>& rows) const
    {
        writeGame(CarListFile, records::encodeCarList(rows));
    }
    std::vector<CarListRow> readList() const
    {
        const auto decoded = records::decodeCarList(game(CarListFile));
        EXPECT_EQ(decoded.Status, records::CarListDecode::Complete);
        return decoded.Rows;
    }
    std::string textureList(int index) const
    {
        return game("carchanger/cars/" + std::to_string(index) + ".txt");
    }
};

TEST_F(CarListRecords, TheFirstRunMakesTheTextureListAndTheCarList)
{
    const auto result = record(input({17}));
    ASSERT_TRUE(result.ok()) << result.failure().text();
    EXPECT_EQ(textureList(17), "body.bmp\r\nwheel.bmp\r\n");
    EXPECT_EQ(readList(), (std::vector<CarListRow>{row("Roadster", 17)}));
    EXPECT_EQ(result.value().CarList, readList());
}

TEST_F(CarListRecords, AnotherRunOverTheCarRenamesItsRowAndKeepsTheNameOfItsFirstLanguage)
{
    ASSERT_TRUE(record(input({17})).ok());
    // Again over the same car, now in French, without a name or textures.
    m_input.MapFiles.clear();
    ASSERT_TRUE(record(input({17}, "", DisplayLanguage::French)).ok());
    m_input.MapFiles = {"body.bmp", "wheel.bmp"};
    ASSERT_TRUE(record(input({20}, "Speedster", DisplayLanguage::French)).ok());

    EXPECT_EQ(readList(), (std::vector<CarListRow>{row("(no name)", 17),
                                                   row("Speedster", 20, DisplayLanguage::French)}));
    EXPECT_EQ(textureList(17), "");
    EXPECT_EQ(textureList(20), "body.bmp\r\nwheel.bmp\r\n");
    // Row 17 is a colour variant: its German and French names differ.
    EXPECT_NE(car(17).DisplayName, car(17, DisplayLanguage::French).DisplayName);
}

TEST_F(CarListRecords, TheSingleCarIsRecordedWhateverRowItIs)
{
    ASSERT_TRUE(record(input({0})).ok());
    EXPECT_EQ(readList(), (std::vector<CarListRow>{{"Roadster", {"[--Bolt Ace--]", "0"}, 0}}));
    EXPECT_EQ(textureList(0), "body.bmp\r\nwheel.bmp\r\n");
}

// Rows from elsewhere: single mode reads the ID as a number and renames every match,
// multiple mode compares the text and renames the first; neither touches anything else.
TEST_F(CarListRecords, TheModesMatchIdsAsNumberOrAsText)
{
    const std::vector<CarListRow> foreign = {
        {"a", {"x", "7"}, 3},  {"b", {"x", "007"}, 0},   {"c", {"x"}, 0},
        {"d", {}, 0},          {"e", {"x", "seven"}, 0}, {"f", {"x", "7"}, 0},
        {"g", {"x", "+7"}, 0}, {"h", {"x", " 7"}, 0},    {"i", {"x", "7x"}, 0},
        {"j", {"x", "-7"}, 0}, {"k", {"x", "+-7"}, 0},   {"l", {"x", "18446744073709551623"}, 0},
    };
    writeList(foreign);
    for (const bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "multiple" : "single");
        const auto planned =
            job::planInstallJob(m_fs, input({7}, "Roadster", DisplayLanguage::German, multiple));
        ASSERT_TRUE(planned.ok()) << planned.failure().text();
        std::vector<CarListRow> expected = foreign;
        for (auto& r : expected) {
            if (std::string(multiple ? "a" : "abfg").find(r.Caption) != std::string::npos)
                r.Caption = "Roadster";
        }
        EXPECT_EQ(planned.value().CarList, expected);
        EXPECT_EQ(planned.value().CarListBefore, foreign);
    }
}

TEST_F(CarListRecords, MultipleModeAppendsNewCarsInOrderAndPassesOverHeaders)
{
    writeList({row("old", 7)});
    const auto result =
        record(input({12, 0, 3, 7}, "Roadster", DisplayLanguage::German, /*multiple=*/true));
    ASSERT_TRUE(result.ok()) << result.failure().text();

    EXPECT_EQ(readList(), (std::vector<CarListRow>{row("Roadster", 7), row("Roadster", 3),
                                                   row("Roadster", 12)}));
    for (int index : {3, 7, 12})
        EXPECT_EQ(textureList(index), "body.bmp\r\nwheel.bmp\r\n") << index;
    EXPECT_FALSE(inGame("carchanger/cars/0.txt"));
    // The lookup is left on the last selected row.
    EXPECT_EQ(result.value().Lookup.SelectedIndex, 12);
    EXPECT_FALSE(result.value().Lookup.CurrentEntry.PrimaryModel.empty());
}

struct UnwritableRecord
{
    const char* name;
    const char* folder; // a folder where the file belongs
    bool multiple;
    const char* named;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const UnwritableRecord& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

const UnwritableRecord unwritableRecords[] = {
    {"texture list, single", "carchanger/cars/7.txt", false, "7.txt"},
    {"texture list, multiple", "carchanger/cars/7.txt", true, "7.txt"},
    {"car list, single", CarListFile, false, "carchanger/cars/carlist.sav"},
    {"car list, multiple", CarListFile, true, "carchanger/cars/carlist.sav"},
};

class UnwritableRecords : public CarListRecords,
                          public ::testing::WithParamInterface<UnwritableRecord>
{
};

// A texture list or a car list that cannot be written, or a car list that cannot be read,
// stops the run before any game file changes; once the place is free, the run records each
// car once.
TEST_P(UnwritableRecords, ARecordThatCannotBeWrittenOrReadStopsTheRunWithNothingChanged)
{
    const UnwritableRecord& c = GetParam();
    std::filesystem::remove_all(m_root.path() / "game");
    m_root.makeFolder("game");
    m_root.makeFolder(std::string("game/") + c.folder);
    const auto before = gameFiles();

    const std::vector<int> rows = c.multiple ? std::vector{3, 7} : std::vector{7};
    const auto failed = record(input(rows, "Roadster", DisplayLanguage::German, c.multiple));
    ASSERT_FALSE(failed.ok());
    EXPECT_THAT(failed.failure().text(), HasSubstr(c.named));
    EXPECT_EQ(gameFiles(), before);

    std::filesystem::remove(m_root.path() / "game" / c.folder);
    ASSERT_TRUE(record(input(rows, "Speedster", DisplayLanguage::German, c.multiple)).ok());
    ASSERT_TRUE(record(input(rows, "Speedster", DisplayLanguage::German, c.multiple)).ok());
    EXPECT_EQ(readList(), c.multiple
                              ? (std::vector<CarListRow>{row("Speedster", 3), row("Speedster", 7)})
                              : (std::vector<CarListRow>{row("Speedster", 7)}));
}

INSTANTIATE_TEST_SUITE_P(Records, UnwritableRecords, ::testing::ValuesIn(unwritableRecords),
                         ::testing::PrintToStringParamName());

class OwnCarLists;

struct OwnCarList
{
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> notice;
    std::vector<CarListRow> kept;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const OwnCarList& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

class OwnCarLists : public CarListRecords, public ::testing::WithParamInterface<OwnCarList>
{
public:
    static std::vector<OwnCarList> rows();
};

std::vector<OwnCarList> OwnCarLists::rows()
{
    const std::vector<CarListRow> own = {row("own car", 60), row("second own car", 61)};
    const std::string ownFile = records::encodeCarList(own);
    return {
        {"own list", ownFile, std::nullopt, own},
        {"no list", std::nullopt, std::nullopt, {}},
        {"damaged list",
         ownFile.substr(0, ownFile.size() - 1),
         "\"carlist.sav\" is damaged: 1 row could be read.",
         {own[0]}},
        {"not a list", "text", "\"carlist.sav\" is not a ListView file!", {}},
    };
}

// The list start-up read is another game folder's: the run reads this folder's own list,
// and tells of its damage.
TEST_P(OwnCarLists, TheRunStartsFromTheCarListOfTheGameFolderItGoesInto)
{
    const std::vector<CarListRow> preset = {row("preset car", 50)};
    const OwnCarList& c = GetParam();
    m_root.write(std::string("other/") + CarListFile, records::encodeCarList(preset));
    const std::string presetBytes = m_root.read(std::string("other/") + CarListFile);
    records::CarList shown;
    ASSERT_EQ(shown.loadCarList(m_fs, m_root.dir() + "other/carchanger\\cars\\carlist.sav"),
              std::nullopt);
    std::filesystem::remove_all(m_root.path() / "game");
    m_root.makeFolder("game");
    if (c.file)
        writeGame(CarListFile, *c.file);
    job::InstallJobInput job = input({17});
    job.CarListShown = shown.readStamp();

    const auto result = record(job);
    ASSERT_TRUE(result.ok()) << result.failure().text();
    EXPECT_EQ(result.value().CarListNotice, c.notice);
    std::vector<CarListRow> expected = c.kept;
    expected.push_back(row("Roadster", 17));
    EXPECT_EQ(readList(), expected);
    EXPECT_EQ(m_root.read(std::string("other/") + CarListFile), presetBytes);
}

INSTANTIATE_TEST_SUITE_P(Lists, OwnCarLists, ::testing::ValuesIn(OwnCarLists::rows()),
                         ::testing::PrintToStringParamName());

// The same game folder spelled in other letters is the file start-up read: its damage is
// told once, at start-up.
TEST_F(CarListRecords, TheSameFolderSpelledOtherwiseIsNotToldOfAgain)
{
    const std::string damaged = records::encodeCarList({row("loaded", 50), row("second", 51)});
    writeGame(CarListFile, damaged.substr(0, damaged.size() - 1));
    records::CarList shown;
    ASSERT_TRUE(shown.loadCarList(m_fs, m_input.GameFolder + "carchanger\\cars\\carlist.sav"));

    job::InstallJobInput job = input({17});
    job.Install.GameFolder = m_root.dir() + "GAME";
    job.CarListShown = shown.readStamp();
    const auto result = record(job);
    ASSERT_TRUE(result.ok()) << result.failure().text();
    EXPECT_EQ(result.value().CarListNotice, std::nullopt);
    EXPECT_EQ(readList(), (std::vector<CarListRow>{row("loaded", 50), row("Roadster", 17)}));
}

// Sets a limit on the size of files the process writes, and puts the old one back.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old = {};
    void (*m_oldHandler)(int) = nullptr;
};

// A full disk while the car list is written: the previous list stays whole, and no work file
// is left beside it.
TEST_F(CarListRecords, AFullDiskLeavesThePreviousCarListWhole)
{
    const std::vector<CarListRow> earlier(40,
                                          CarListRow{"earlier", {std::string(20, 'e'), "1"}, 0});
    writeList(earlier);
    {
        const FileSizeLimit limit(1024);
        const auto failed = record(input({17}, std::string(2000, 'n')));
        ASSERT_FALSE(failed.ok());
    }
    EXPECT_EQ(readList(), earlier);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(m_root.path() / "game/carchanger/cars"),
                      std::filesystem::directory_iterator()),
        1);

    ASSERT_TRUE(record(input({17})).ok());
    std::vector<CarListRow> expected = earlier;
    expected.push_back(row("Roadster", 17));
    EXPECT_EQ(readList(), expected);
}

} // namespace
