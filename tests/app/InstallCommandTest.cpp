// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "CarPackage.h"
#include "catalogue/Catalogue.h"
#include "cli/CommandLine.h"
#include "FolderTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <ostream>
#include <sstream>

namespace {

catalogue::CatalogEntry entry(int row)
{
    return catalogue::entryOfRow(row);
}

// A choice as the window takes it and as the command line names it.
struct Choices
{
    const char* name;
    std::vector<int> rows; // one: the car combo box; more: the multiple selection
    bool english = false;
    bool backup = false;
    int model = 0; // entry of the alternative models (0 the standard one)
    int color = 0; // entry of the colour variants
    bool sounds = false, backupSounds = false, vehicles = false, backupVehicles = false;
    int addon = 0; // entry of add-on colour question 1
    std::vector<std::string> arguments;
};

class InstallCommand : public WizardFixture
{
protected:
    static constexpr const char* Game = "prefix/drive_c/Torvane";

    InstallCommand()
    {
        testsupport::CarPackage package;
        package.Textures.push_back({"wheel.bmp", "WHEEL"});
        package.write(m_root.path() / "package");
        writePackage("color/green.bmp", "GREEN");
        writePackage("color/red.bmp", "RED");
        writePackage("cars/fast.4ds", "FAST");
        writePackage("sounds/on.wav", "ON");
        writePackage("sounds/horn.wav", "HORN");
        writePackage("tables/vehicles.bin", "TABLE");
        writePackage("addoncolor.ini", "Roof?, roof.bmp\r\n");
        writePackage("addoncolor/roof.bmp/blue.bmp", "BLUE ROOF");
        writePackage("addoncolor/roof.bmp/white.bmp", "WHITE ROOF");
    }

    // The game before each run: stock models of three cars, stock sounds of one, a vehicle
    // table, and a car list with a row of an earlier installation.
    void writeStockGame()
    {
        std::filesystem::remove_all(m_root.path() / Game);
        for (const int row : {1, 5, 12})
            m_root.write(std::string(Game) + "/models/" + entry(row).PrimaryModel,
                         "stock " + std::to_string(row));
        m_root.write(std::string(Game) + "/sounds/" + entry(1).SoundOn, "stock on");
        m_root.write(std::string(Game) + "/tables/vehicles.bin", "stock table");
        m_root.write(std::string(Game) + "/maps/body.bmp", "stock body");
        m_root.write(std::string(Game) + "/carchanger/cars/carlist.sav",
                     std::string("LVF\x01\x00\x02\x00\x00\x00\x00\x00\x03\x00Old\x0a\x00"
                                 "Hill Billy\x03\x00"
                                 "204",
                                 33));
    }

    // Every file and folder under the game folder with its content; the undo record's date
    // line, the inodes of the folders it notes and its note of the files' times, the things two
    // runs cannot share, left out.
    testsupport::FolderTree gameFiles() const
    {
        auto files = testsupport::treeOf(m_root.path() / Game);
        for (auto& [relative, content] : files) {
            if (relative.ends_with("/manifest")) {
                const auto date = content.find("date\t");
                content.erase(date, content.find('\n', date) - date);
                for (auto place = content.find("\nplace\t"); place != std::string::npos;
                     place = content.find("\nplace\t", place + 1)) {
                    const auto inode = content.find('\t', content.find('\t', place + 7) + 1);
                    content.erase(place + 7, inode - place - 7);
                }
            }
            if (relative.ends_with("/unchanged"))
                content = "<note>";
        }
        return files;
    }

    void pick(const char* combo, int entry)
    {
        auto* list = control<QComboBox>(combo);
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), entry);
    }

    // The whole road through the window's pages with these choices.
    void installInWindow(const Choices& c)
    {
        // Shown, as the alternative models are listed then.
        start().show();
        if (c.english)
            control<QRadioButton>("RadioButton2")->click();
        click("Button2");
        pick("ComboBox7", c.model);
        click("Button5");
        control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
        if (c.rows.size() == 1) {
            auto* cars = control<QComboBox>("ComboBox1");
            cars->setCurrentIndex(c.rows.front());
            emit cars->activated(c.rows.front());
        } else {
            click("BitBtn1");
            for (const int row : c.rows)
                control<QListWidget>("ListBox2")->item(row)->setSelected(true);
            click("Button21");
        }
        if (c.backup)
            control<QRadioButton>("RadioButton4")->setChecked(true);
        pick("ComboBox2", c.color);
        click("Button8");
        ASSERT_EQ(page(), "Advanced");
        control<QCheckBox>("CheckBox1")->setChecked(c.sounds);
        control<QCheckBox>("CheckBox2")->setChecked(c.backupSounds);
        control<QCheckBox>("CheckBox3")->setChecked(c.vehicles);
        control<QCheckBox>("CheckBox4")->setChecked(c.backupVehicles);
        click("Button18");
        ASSERT_EQ(page(), "addoncolor");
        pick("TntComboBox1", c.addon);
        click("TntButton3");
        ASSERT_EQ(page(), "Fertig");
        EXPECT_TRUE(m_dialogs.shown().empty());
    }
};

// The row's test name, also where a failure prints the row.
void PrintTo(const Choices& c, std::ostream* out)
{
    *out << c.name;
}

class InstallCommandCases : public InstallCommand, public ::testing::WithParamInterface<Choices>
{
};

const Choices choices[] = {
    {"OneCarWithItsBackup",
     {1},
     false,
     true,
     0,
     0,
     false,
     false,
     false,
     false,
     0,
     {"--car", "1", "--backup"}},
    {"SeveralCarsAMakeHeaderAmongThemInEnglish",
     {0, 5, 12},
     true,
     true,
     0,
     0,
     false,
     false,
     false,
     false,
     0,
     {"--car", "Bolt Ace Coupe (red)", "--car", "0", "--car", "12", "--backup", "--language",
      "en"}},
    {"SoundsAndVehicleTableWithTheirBackups",
     {1},
     false,
     false,
     0,
     0,
     true,
     true,
     true,
     true,
     0,
     {"--car", "1", "--sounds", "--backup-sounds", "--vehicles", "--backup-vehicles"}},
    {"AColourVariantAnAlternativeModelAndAnAddonColour",
     {5},
     false,
     false,
     1,
     2,
     false,
     false,
     false,
     false,
     2,
     {"--car", "5", "--model", "fast.4ds", "--color", "red.bmp", "--addon", "1=white.bmp"}},
    {"TheStandardOfEachListNamed",
     {12},
     false,
     false,
     0,
     0,
     false,
     false,
     false,
     false,
     0,
     {"--car", "12", "--model", "Standard", "--color", "Standard", "--addon", "1=Standard"}},
};

// The command line's installation and the window's, with the same choices, leave the same
// game folder, byte for byte: game files, backups, car list, texture lists and undo record.
TEST_P(InstallCommandCases, LeavesTheFilesOfTheSameChoicesInTheWindow)
{
    const Choices& c = GetParam();
    writeStockGame();
    installInWindow(c);
    const auto byWindow = gameFiles();
    m_form.reset();

    writeStockGame();
    std::vector<std::string> arguments = {"--install", "--game", "C:\\Torvane\\"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::ostringstream out, err;
    ASSERT_EQ(cli::runCommandLine(arguments, {*m_fs, out, err, {}, {}, packageDir()}), 0)
        << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(gameFiles(), byWindow);
    m_dialogs.clear();
}

INSTANTIATE_TEST_SUITE_P(, InstallCommandCases, ::testing::ValuesIn(choices),
                         ::testing::PrintToStringParamName());

} // namespace
