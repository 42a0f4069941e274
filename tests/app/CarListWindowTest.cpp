// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "catalogue/Catalogue.h"
#include "records/CarListFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

using Kind = testsupport::ScriptedDialogs::Kind;
using records::CarListRow;
using testing::HasSubstr;

namespace {

// The path box's text at start, with no registry entry to preset it otherwise.
constexpr const char* PresetList =
    "prefix/drive_c/Program Files/Torvane/carchanger/cars/carlist.sav";
// The tests type this folder as C:\Torvane\, since drive C lies at prefix/drive_c under the test
// root. It differs from the preset folder, so a test can tell which of two car lists a run wrote
// to.
constexpr const char* OtherFolder = "prefix/drive_c/Torvane";

// Checks the car list from both sides: the rows in the file on disk and the rows the window shows.
// The window reads the preset list at start-up, so a test that needs one there writes it before
// starting the wizard, then chooses cars, runs installInto and compares.
class CarListWindow : public WizardFixture
{
protected:
    // Rows pass through the program's own encoder here and its decoder in readList, so the tests
    // compare rows and leave the byte layout to the format. Non-ASCII names go in as single bytes.
    void writeList(std::string_view relative, const std::vector<CarListRow>& rows)
    {
        m_root.write(relative, records::encodeCarList(rows));
    }

    std::vector<CarListRow> readList(std::string_view relative) const
    {
        return records::decodeCarList(m_root.read(relative)).Rows;
    }

    // What ListView1 shows, one line of tab-separated columns per row.
    QStringList shownRows() const
    {
        auto* view = control<QTreeWidget>("ListView1");
        QStringList rows;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = view->topLevelItem(i);
            QStringList columns;
            // The count is the item's own, so a row with fewer columns ends early and gets no
            // padding tabs.
            for (int column = 0; column < item->columnCount(); ++column)
                columns.append(item->text(column));
            rows.append(columns.join('\t'));
        }
        return rows;
    }

    // Cars must be chosen before this call. The outcome is read from the page afterwards: "Fertig"
    // after a finished run, still "Waehlen" when it failed.
    void installInto(const char* folder)
    {
        m_form->notebook()->setActivePage("Waehlen");
        control<QLineEdit>("Edit1")->setText(folder);
        click("Button8");
    }

    // The index is the car's row in ComboBox1 and ListBox2, and the list also records it as text:
    // car 17 becomes the columns german(17) and "17".
    static std::string german(int index)
    {
        return std::string(catalogue::displayNames(catalogue::DisplayLanguage::German)[index]);
    }
};

struct ListFile
{
    const char* name;
    std::string file;
    QStringList shown;
    std::vector<std::string> ioErrors;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ListFile& c, std::ostream* out)
{
    *out << c.name;
}

class CarListWindowCases : public CarListWindow, public ::testing::WithParamInterface<ListFile>
{
};

std::vector<ListFile> listFiles()
{
    const std::vector<CarListRow> rows = {{"Gr\xFCn", {"Thor", "155"}, 0},
                                          {"other", {"a", "b", "c"}, -3}};
    const std::string file = records::encodeCarList(rows);
    return {
        {"Whole", file, {QString::fromUtf8("Grün\tThor\t155"), "other\ta\tb\tc"}, {}},
        {"Damaged",
         file.substr(0, file.size() - 1),
         {QString::fromUtf8("Grün\tThor\t155")},
         {"\"carlist.sav\" is damaged: 1 row could be read."}},
        {"NotAList", "MZ", {}, {"\"carlist.sav\" is not a ListView file!"}},
    };
}

TEST_P(CarListWindowCases, StartUpShowsThePresetFoldersCarList)
{
    const ListFile& c = GetParam();
    m_root.write(PresetList, c.file);
    m_dialogs.clear();
    startWithDefaultPackage();
    EXPECT_EQ(shownRows(), c.shown);
    std::vector<std::string> ioErrors;
    for (const auto& shown : m_dialogs.shown()) {
        EXPECT_EQ(shown.kind, Kind::IoError);
        ioErrors.push_back(shown.text);
    }
    EXPECT_EQ(ioErrors, c.ioErrors);
    EXPECT_EQ(page(), "Sprache");
}

INSTANTIATE_TEST_SUITE_P(, CarListWindowCases, ::testing::ValuesIn(listFiles()),
                         ::testing::PrintToStringParamName());

TEST_F(CarListWindow, InstallationRecordsIntoTheTypedFolderWithItsOwnList)
{
    // This list is what the window shows at start. Its bytes are kept to prove that a run into
    // another folder leaves it alone.
    writeList(PresetList, {{"preset car", {german(50), "50"}, 0}});
    const std::string presetBytes = m_root.read(PresetList);
    writeList(std::string(OtherFolder) + "/carchanger/cars/carlist.sav",
              {{"own car", {german(60), "60"}, 0}});
    // The run lists every texture line, also of a texture it finds nowhere to copy from.
    writePackage("setup.ini",
                 "Roadster, Anna, anna.mail\r\ncar.4ds\r\n\r\nbody.bmp\r\nt\xFCr.bmp\r\n");
    writePackage("models/car.4ds", "MODEL");
    start();
    auto* cars = control<QComboBox>("ComboBox1");
    cars->setCurrentIndex(17);
    // Qt emits activated only when the user picks a row, not on setCurrentIndex, so the test has
    // to send it.
    emit cars->activated(17);

    installInto("C:\\Torvane\\");
    EXPECT_EQ(page(), "Fertig");
    // The new row goes after the existing one and takes its name from the first field of
    // setup.ini.
    const std::vector<CarListRow> recorded = {{"own car", {german(60), "60"}, 0},
                                              {"Roadster", {german(17), "17"}, 0}};
    EXPECT_EQ(readList(std::string(OtherFolder) + "/carchanger/cars/carlist.sav"), recorded);
    // The file is named after the car's row and keeps the bytes of the texture lines as setup.ini
    // has them, FC included.
    EXPECT_EQ(m_root.read(std::string(OtherFolder) + "/carchanger/cars/17.txt"),
              "body.bmp\r\nt\xFCr.bmp\r\n");
    EXPECT_EQ(m_root.read(PresetList), presetBytes);
    // The preset list has one row, so two rows mean that the window now shows the list of the
    // typed folder.
    EXPECT_EQ(shownRows().size(), 2);
    EXPECT_TRUE(m_dialogs.shown().empty());
}

TEST_F(CarListWindow, SelectedRowsAreRecordedUnderTheNamesOfTheLanguageInForce)
{
    // The folder holds no car list yet, so the run has to create both the list and the folders
    // above it.
    m_root.makeFolder(OtherFolder);
    startWithDefaultPackage();
    control<QRadioButton>("RadioButton6")->click();
    auto* list = control<QListWidget>("ListBox2");
    // The rows are selected out of order, yet the list gets 3 before 17. Row 0 yields neither a
    // list row nor a text file.
    for (int row : {17, 0, 3})
        list->item(row)->setSelected(true);

    installInto("C:\\Torvane\\");
    EXPECT_EQ(page(), "Fertig");
    const auto& french = catalogue::displayNames(catalogue::DisplayLanguage::French);
    EXPECT_EQ(readList(std::string(OtherFolder) + "/carchanger/cars/carlist.sav"),
              (std::vector<CarListRow>{{"Roadster", {std::string(french[3]), "3"}, 0},
                                       {"Roadster", {std::string(french[17]), "17"}, 0}}));
    // Were both names equal, the comparison above would pass without any change of language.
    EXPECT_NE(french[17], german(17));
    EXPECT_FALSE(m_root.exists(std::string(OtherFolder) + "/carchanger/cars/0.txt"));
}

// A wizard left open kept the car list it read at start-up, and its save dropped the rows that
// another wizard or an undo had written since. The run records into the list on disk, and the
// window shows what the file holds afterwards.
TEST_F(CarListWindow, AListChangedOnDiskAfterStartUpKeepsTheOtherRows)
{
    writeList(PresetList, {{"first mod", {german(50), "50"}, 0}});
    startWithDefaultPackage();
    // Proves that the window holds the older list before the file changes beneath it.
    EXPECT_EQ(shownRows().size(), 1);
    writeList(PresetList,
              {{"first mod", {german(50), "50"}, 0}, {"other mod", {german(60), "60"}, 0}});
    auto* cars = control<QComboBox>("ComboBox1");
    cars->setCurrentIndex(17);
    emit cars->activated(17);

    installInto("C:\\Program Files\\Torvane\\");

    EXPECT_EQ(page(), "Fertig");
    // A save of the rows read at start-up would lack "other mod" and hold two rows instead of
    // three.
    const std::vector<CarListRow> recorded = {{"first mod", {german(50), "50"}, 0},
                                              {"other mod", {german(60), "60"}, 0},
                                              {"Roadster", {german(17), "17"}, 0}};
    EXPECT_EQ(readList(PresetList), recorded);
    EXPECT_EQ(shownRows().size(), 3);
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// A car list that cannot be read must not be replaced by one that lacks its records.
TEST_F(CarListWindow, UnreadableCarListIsReportedAtStartAndNeverReplaced)
{
    m_root.makeFolder("prefix/drive_c/Program Files/Torvane/carchanger/cars");
    // Opens as a file, and every read of it fails.
    std::filesystem::create_symlink("/proc/self/mem", m_root.path() / PresetList);
    startWithDefaultPackage();
    // An assertion that stops the test, because the next lines index the first dialog.
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::IoError);
    EXPECT_THAT(m_dialogs.shown()[0].text, HasSubstr("carlist.sav"));
    EXPECT_TRUE(shownRows().isEmpty());

    auto* cars = control<QComboBox>("ComboBox1");
    cars->setCurrentIndex(17);
    // Drops the start-up report, so that the single dialog counted below comes from the run.
    m_dialogs.clear();
    installInto("C:\\Program Files\\Torvane\\");
    EXPECT_EQ(page(), "Waehlen");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Error);
    EXPECT_THAT(m_dialogs.shown()[0].text, HasSubstr("carchanger\\cars\\carlist.sav"));
    // A new list renamed over this path would have left a plain file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(m_root.path() / PresetList));
    // The failed run must not leave the car's texture list behind without a row that refers to it.
    EXPECT_FALSE(m_root.exists("prefix/drive_c/Program Files/Torvane/carchanger/cars/17.txt"));
}

// A folder where the car list file belongs cannot be read either: the user hears of it at
// start, not only when the finished installation fails to record.
TEST_F(CarListWindow, AFolderInThePlaceOfTheCarListIsReportedAtStart)
{
    // Creates a directory at the very path of the list file, so the path exists but has no content
    // to read.
    m_root.makeFolder(PresetList);
    startWithDefaultPackage();
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::IoError);
    EXPECT_THAT(m_dialogs.shown()[0].text, HasSubstr("carlist.sav"));
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_TRUE(std::filesystem::is_directory(m_root.path() / PresetList));
}

} // namespace
