// SPDX-License-Identifier: MIT
#include "RecordsFixture.h"

#include "catalogue/Catalogue.h"
#include "platform/InOutError.h"
#include "records/Bookkeeping.h"

#include <gmock/gmock.h>

namespace {

using catalogue::DisplayLanguage;
using records::CarListRow;
using testing::HasSubstr;

// Records car replacements in a temporary game folder and checks the two things they leave behind:
// a texture list for each car and the rows of carlist.sav. single and multiple pass the same
// m_list to the two recording functions, so rows carry over from call to call until a test resets
// the list. car and row take their names from the catalogue, which ties the expected rows to the
// same index as the input. Tests compare the file with the list in memory, because a failed record
// can leave them different.
class Bookkeeping : public RecordsFixture
{
protected:
    // Only the game folder itself is made; the folders below it are left for the recording to
    // create.
    Bookkeeping() { m_root.makeFolder("g"); }

    records::Replacement replacement(std::string name = "Roadster",
                                     std::vector<std::string> textures = {"body.bmp",
                                                                          "wheel.bmp"}) const
    {
        return {game("g"), std::move(name), std::move(textures)};
    }

    static records::ReplacedCar car(int index, DisplayLanguage language = DisplayLanguage::German)
    {
        // The index is both the car's ID and its position among the display names of a language,
        // so it has to lie within that table.
        return {index, std::string(catalogue::displayNames(language)[index])};
    }

    static CarListRow row(std::string caption, int index,
                          DisplayLanguage language = DisplayLanguage::German)
    {
        // The sub-items are the display name and then the ID as text. Matching a row to a car
        // depends on the second one.
        return {std::move(caption), {car(index, language).DisplayName, std::to_string(index)}, 0};
    }

    std::optional<std::string> single(const records::Replacement& what, int index,
                                      DisplayLanguage language = DisplayLanguage::German)
    {
        return records::RecordSingleReplacement(m_fs, m_list, what, car(index, language));
    }

    // Passes the indices on in the order given, so a test can select cars out of order. Names are
    // always German here.
    std::optional<std::string> multiple(const records::Replacement& what,
                                        std::initializer_list<int> indices)
    {
        std::vector<records::ReplacedCar> selected;
        for (int index : indices)
            selected.push_back(car(index));
        return records::RecordMultipleReplacements(m_fs, m_list, what, selected, m_lookup);
    }

    // The file is named after the car's ID, so renaming a car's row does not move its texture
    // list.
    std::string textureList(int index) const
    {
        return m_root.read("g/carchanger/cars/" + std::to_string(index) + ".txt");
    }

    records::CarList m_list;
    catalogue::CatalogLookup m_lookup;
};

TEST_F(Bookkeeping, FirstInstallMakesTheFoldersTheTextureListAndTheCarList)
{
    EXPECT_EQ(single(replacement(), 17), std::nullopt);
    EXPECT_EQ(textureList(17), "body.bmp\r\nwheel.bmp\r\n");
    EXPECT_EQ(readList("g/carchanger/cars/carlist.sav"),
              (std::vector<CarListRow>{row("Roadster", 17)}));
    EXPECT_EQ(m_list.rows(), readList("g/carchanger/cars/carlist.sav"));
}

TEST_F(Bookkeeping, ReinstallRenamesTheRowAndKeepsTheNameOfItsFirstLanguage)
{
    single(replacement(), 17);
    // Again over the same car, now in French, without a name or textures.
    single(replacement("", {}), 17, DisplayLanguage::French);
    // Car 20 has no row yet, so it is appended under its French name, while row 17 keeps the
    // German name from its first install.
    single(replacement("Speedster"), 20, DisplayLanguage::French);

    EXPECT_EQ(readList("g/carchanger/cars/carlist.sav"),
              (std::vector<CarListRow>{row("(no name)", 17),
                                       row("Speedster", 20, DisplayLanguage::French)}));
    // The second install had no textures, and its empty list replaces the first one instead of
    // being added to it.
    EXPECT_EQ(textureList(17), "");
    EXPECT_EQ(textureList(20), "body.bmp\r\nwheel.bmp\r\n");
    // Row 17 is a colour variant: its German and French names differ.
    EXPECT_NE(car(17).DisplayName, car(17, DisplayLanguage::French).DisplayName);
}

TEST_F(Bookkeeping, SingleModeRecordsAHeaderRowToo)
{
    // Index 0 is a header row of the catalogue. Multiple mode skips such rows, but single mode
    // records what it is given.
    single(replacement(), 0);
    EXPECT_EQ(readList("g/carchanger/cars/carlist.sav"),
              (std::vector<CarListRow>{{"Roadster", {"[--Bolt Ace--]", "0"}, 0}}));
    EXPECT_EQ(textureList(0), "body.bmp\r\nwheel.bmp\r\n");
}

// Rows from elsewhere: single mode reads the ID as a number and renames every match,
// multiple mode compares the text and renames the first; neither touches anything else.
TEST_F(Bookkeeping, ModesMatchIdsAsNumberOrAsText)
{
    // Rows c and d have no ID at all. The long number in l is 2^64 + 7, which would wrap round to
    // 7 in 64-bit arithmetic and must not match.
    const std::vector<CarListRow> foreign = {
        {"a", {"x", "7"}, 3},  {"b", {"x", "007"}, 0},   {"c", {"x"}, 0},
        {"d", {}, 0},          {"e", {"x", "seven"}, 0}, {"f", {"x", "7"}, 0},
        {"g", {"x", "+7"}, 0}, {"h", {"x", " 7"}, 0},    {"i", {"x", "7x"}, 0},
        {"j", {"x", "-7"}, 0}, {"k", {"x", "+-7"}, 0},   {"l", {"x", "18446744073709551623"}, 0},
    };
    const struct
    {
        const char* name;
        bool multipleMode;
        // Holds the captions of the rows that get renamed. As a number, 7 matches "7", "007", "7"
        // and "+7" (a, b, f, g); as text it matches a first and stops before f.
        std::string renamed;
    } cases[] = {
        {"single", false, "abfg"},
        {"multiple", true, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeList("g/carchanger/cars/carlist.sav", foreign);
        // An empty list makes the recording start from the file just written, not from the rows of
        // the previous case.
        m_list = {};
        if (c.multipleMode)
            multiple(replacement(), {7});
        else
            single(replacement(), 7);

        std::vector<CarListRow> expected = foreign;
        // No row is added to the expected list, because a car that matched an existing row must
        // not be appended as well.
        for (auto& r : expected) {
            if (c.renamed.find(r.Caption) != std::string::npos)
                r.Caption = "Roadster";
        }
        EXPECT_EQ(readList("g/carchanger/cars/carlist.sav"), expected);
    }
}

TEST_F(Bookkeeping, MultipleModeAppendsNewCarsInOrderAndSkipsHeaders)
{
    writeList("g/carchanger/cars/carlist.sav", {row("old", 7)});
    // Car 7 is renamed in place, header 0 is left out, and 3 comes before 12 although 12 was
    // selected first.
    multiple(replacement(), {12, 0, 3, 7});

    EXPECT_EQ(
        readList("g/carchanger/cars/carlist.sav"),
        (std::vector<CarListRow>{row("Roadster", 7), row("Roadster", 3), row("Roadster", 12)}));
    for (int index : {3, 7, 12})
        EXPECT_EQ(textureList(index), "body.bmp\r\nwheel.bmp\r\n") << index;
    EXPECT_FALSE(m_root.exists("g/carchanger/cars/0.txt"));
    // The lookup is left on the last selected row.
    EXPECT_EQ(m_lookup.SelectedIndex, 12);
    EXPECT_FALSE(m_lookup.CurrentEntry.PrimaryModel.empty());
}

// Single mode writes the texture list before it touches the rows, multiple mode after.
TEST_F(Bookkeeping, FailedTextureListEndsTheRecordBeforeTheCarListIsSaved)
{
    // A folder under the name of the texture list makes writing that file fail.
    m_root.makeFolder("g/carchanger/cars/7.txt");
    EXPECT_THROW(single(replacement(), 7), platform::InOutError);
    EXPECT_TRUE(m_list.rows().empty());

    // Car 3 is recorded completely. Car 7 gets its row before its texture list fails, so memory
    // holds both rows while carlist.sav is not written.
    EXPECT_THROW(multiple(replacement(), {3, 7}), platform::InOutError);
    EXPECT_EQ(m_list.rows(), (std::vector<CarListRow>{row("Roadster", 3), row("Roadster", 7)}));
    EXPECT_EQ(textureList(3), "body.bmp\r\nwheel.bmp\r\n");
    EXPECT_FALSE(m_root.exists("g/carchanger/cars/carlist.sav"));

    // Trying again records each car once.
    std::filesystem::remove(m_root.path() / "g/carchanger/cars/7.txt");
    // Both rows are still in memory from the failed try, so they are renamed and not appended a
    // second time.
    multiple(replacement("Speedster"), {3, 7});
    EXPECT_EQ(readList("g/carchanger/cars/carlist.sav"),
              (std::vector<CarListRow>{row("Speedster", 3), row("Speedster", 7)}));
}

// The list loaded at start from the preset folder is not written into another game folder:
// that folder's own car list is read first.
TEST_F(Bookkeeping, RecordingIntoAnotherGameFolderStartsFromThatFoldersList)
{
    const std::vector<CarListRow> preset = {row("preset car", 50)};
    const std::vector<CarListRow> own = {row("own car", 60), row("second own car", 61)};
    // Cutting the last byte off these two encoded rows leaves only the first one whole, which is
    // why the damaged case keeps own[0] and reports one row.
    const std::string ownFile = records::encodeCarList(own);
    const struct
    {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> notice;
        std::vector<CarListRow> kept;
    } cases[] = {
        {"own list", ownFile, std::nullopt, own},
        {"no list", std::nullopt, std::nullopt, {}},
        {"damaged list",
         ownFile.substr(0, ownFile.size() - 1),
         "\"carlist.sav\" is damaged: 1 row could be read.",
         {own[0]}},
        {"not a list", "text", "\"carlist.sav\" is not a ListView file!", {}},
    };
    writeList("a/carchanger/cars/carlist.sav", preset);
    const std::string presetBytes = m_root.read("a/carchanger/cars/carlist.sav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty game folder, so that the "no list" case does not find the
        // file of the one before.
        std::filesystem::remove_all(m_root.path() / "g");
        m_root.makeFolder("g");
        if (c.file)
            m_root.write("g/carchanger/cars/carlist.sav", *c.file);
        m_list = {};
        // After this the list belongs to folder "a", and the recording below has to notice that it
        // is asked to write into "g".
        ASSERT_EQ(m_list.LoadCarList(m_fs, game("a") + "carchanger\\cars\\carlist.sav"),
                  std::nullopt);

        // The notice about the folder's own file comes back as the return value, and the car is
        // recorded all the same.
        EXPECT_EQ(single(replacement(), 17), c.notice);
        std::vector<CarListRow> expected = c.kept;
        expected.push_back(row("Roadster", 17));
        EXPECT_EQ(readList("g/carchanger/cars/carlist.sav"), expected);
        EXPECT_EQ(m_list.rows(), expected);
        // Compared byte for byte, so that even rewriting the preset list with equal rows in
        // another form would show.
        EXPECT_EQ(m_root.read("a/carchanger/cars/carlist.sav"), presetBytes);
    }
}

TEST_F(Bookkeeping, SameGameFolderSpelledOtherwiseKeepsTheLoadedList)
{
    m_root.makeFolder("Game");
    writeList("Game/carchanger/cars/carlist.sav", {row("loaded", 50)});
    m_list.LoadCarList(m_fs, m_root.dir() + "Game\\carchanger\\cars\\carlist.sav");
    // Changed behind the wizard's back: the list in memory is what gets saved.
    writeList("Game/carchanger/cars/carlist.sav", {row("changed", 51)});

    // "GAME" and "Game" name the same folder here. Comparing the paths by letter case would take
    // it for another folder and read the changed file.
    const records::Replacement what{m_root.dir() + "GAME", "Roadster", {}};
    EXPECT_EQ(records::RecordSingleReplacement(m_fs, m_list, what, car(17)), std::nullopt);
    EXPECT_EQ(readList("Game/carchanger/cars/carlist.sav"),
              (std::vector<CarListRow>{row("loaded", 50), row("Roadster", 17)}));
}

// A car list that exists but cannot be read is never replaced; it is read again first.
TEST_F(Bookkeeping, UnreadableCarListIsLeftAloneUntilItCanBeRead)
{
    // A folder in the file's place exists but cannot be read as a car list, which differs from
    // having no list at all.
    m_root.makeFolder("g/carchanger/cars/carlist.sav");
    // Loading reports the failure as a notice and does not throw; only the recording below throws.
    ASSERT_TRUE(m_list.LoadCarList(m_fs, game("g") + "carchanger\\cars\\carlist.sav"));

    for (bool multipleMode : {false, true}) {
        try {
            if (multipleMode)
                multiple(replacement(), {17});
            else
                single(replacement(), 17);
            ADD_FAILURE() << "recorded over an unreadable car list";
        } catch (const platform::InOutError& error) {
            EXPECT_THAT(error.what(), HasSubstr("carchanger/cars/carlist.sav"));
        }
        // No texture list may appear either: the recording has to stop before it writes anything
        // for the car.
        EXPECT_FALSE(m_root.exists("g/carchanger/cars/17.txt"));
        EXPECT_TRUE(std::filesystem::is_empty(m_root.path() / "g/carchanger/cars/carlist.sav"));
    }

    std::filesystem::remove(m_root.path() / "g/carchanger/cars/carlist.sav");
    // The same m_list is used again without a reset. The kept row shows that the file was read
    // afresh before saving.
    writeList("g/carchanger/cars/carlist.sav", {row("kept", 50)});
    single(replacement(), 17);
    EXPECT_EQ(readList("g/carchanger/cars/carlist.sav"),
              (std::vector<CarListRow>{row("kept", 50), row("Roadster", 17)}));
}

} // namespace
