// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "app/TForm2.h"
#include "catalogue/Catalogue.h"
#include "gamefolder/GameFolderSearch.h"
#include "GameHomes.h"
#include "records/CarListFormat.h"
#include "SystemReg.h"
#include "TableRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <ostream>
#include <string>

namespace {

using Kind = testsupport::ScriptedDialogs::Kind;
using testsupport::systemReg;

// Drives the page where the game folder is chosen, together with its folder browser, over a Wine
// prefix built in a temporary folder. The folder comes from the registry value "idir", from the
// browser or from typing, and the tests follow it into the path box and on into the car list or an
// installation. The fixture's constructor lays out drives C: and D: before a form exists. The
// browser helpers dereference m_browser, so startWithBrowser() must have run before any of them is
// called. Messages gather in m_dialogs, and tests that count them per case clear it first.
class GameFolder : public WizardFixture
{
protected:
    GameFolder()
    {
        m_root.makeFolder("prefix/drive_c/Hry\xC4\x8C");
        m_root.makeFolder("prefix/drive_d/Games/Torvane/models");
        // The target is relative to the link's own folder, so "d:" leads from prefix/dosdevices to
        // prefix/drive_d. The call does not create parent folders: dosdevices must already be
        // there.
        std::filesystem::create_directory_symlink("../drive_d",
                                                  m_root.path() / "prefix/dosdevices/d:");
    }

    TForm2& startWithBrowser()
    {
        // This comes first because the browser is built on *m_form and on m_fs.
        startWithDefaultPackage();
        m_browser = std::make_unique<TForm2>(*m_form, m_fs->winePrefix(), m_dialogs);
        // The form gets a plain pointer; m_browser keeps the ownership. As a member of the derived
        // fixture it is destroyed before the members of WizardFixture.
        m_form->setSecondaryWindows(m_browser.get(), nullptr);
        m_form->move(300, 200);
        m_form->show();
        m_form->notebook()->setActivePage("Waehlen");
        return *m_browser;
    }

    // UTF-8, so that failures print readably.
    std::string pathBox() const { return control<QLineEdit>("Edit1")->text().toStdString(); }
    std::string browserText() const { return m_browser->Edit1->text().toStdString(); }

    // Finds a row by its exact text. A missing name records a failure without stopping the test
    // and falls back to the first row, which is null if the list is empty.
    QListWidgetItem* line(const QString& name) const
    {
        QListWidget* list = m_browser->DirectoryListBox1;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text() == name)
                return list->item(row);
        }
        ADD_FAILURE() << name.toStdString();
        return list->item(0);
    }
    // Gives the point in viewport coordinates, so mouse events that use it must be sent to the
    // list's viewport and not to the list itself.
    QPoint centreOf(QListWidgetItem* item) const
    {
        // The list lays its items out lazily.
        m_browser->DirectoryListBox1->doItemsLayout();
        return m_browser->DirectoryListBox1->visualItemRect(item).center();
    }
    void openFolder(const QString& name) const
    {
        // As the window system delivers it: a click, then the double-click.
        QWidget* view = m_browser->DirectoryListBox1->viewport();
        const QPoint at = centreOf(line(name));
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
    }
    // Selects a drive as a user would. A missing drive ends only this helper, not the calling
    // test.
    void chooseDrive(const QString& name) const
    {
        QComboBox* drives = m_browser->DriveComboBox1;
        const int index = drives->findText(name);
        ASSERT_NE(index, -1) << name.toStdString();
        drives->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand.
        emit drives->activated(index);
    }

    std::unique_ptr<TForm2> m_browser;
};

TEST_F(GameFolder, RegistryPresetFillsThePathBox)
{
    const std::string atStart = "C:\\Program Files\\Torvane\\";
    // Four backslashes here are two in the string, the escaped form of one key separator in the
    // registry file's text.
    const char* const plainKey = "Software\\\\Quintrel\\\\Torvane";
    struct Case
    {
        const char* arch;
        const char* key;
        const char* line;
        std::string pathBox;
        // True where the value's type is not accepted: one error is shown and the path box keeps
        // its starting text.
        bool refused;
    };
    // The text is cut after its last backslash. The fifth row's bytes hold no 5c, so nothing is
    // left and the box is empty. A value under another key leaves the starting text without an
    // error, while a plain string or a dword is refused even if its text would be a good path. The
    // third row shows that the value's name is matched in either case and that a win64 prefix is
    // read under Wow6432Node.
    const Case cases[] = {
        // C:\Games\Torvane\ and a NUL: nothing of the NUL remains.
        {"win32", plainKey, R"("idir"=hex:43,3a,5c,47,61,6d,65,73,5c,54,6f,72,76,61,6e,65,5c,00)",
         "C:\\Games\\Torvane\\", false},
        // Stored without its closing backslash: the parent folder.
        {"win32", plainKey, R"("idir"=hex:43,3a,5c,47,61,6d,65,73,5c,54,6f,72,76,61,6e,65)",
         "C:\\Games\\", false},
        {"win64", "Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane", R"("IDIR"=hex:44,3a,5c)",
         "D:\\", false},
        {"win32", plainKey, R"("idir"=str(7):"C:\\Hry\x010c\\\0")", "C:\\Hry\xC4\x8C\\", false},
        {"win32", plainKey, R"("idir"=hex:54,6f,72,76,61,6e,65,00)", "", false},
        {"win32", "Software\\\\Quintrel\\\\Other", R"("idir"=hex:44,3a,5c)", atStart, false},
        {"win32", plainKey, R"("idir"="C:\\Games\\")", atStart, true},
        {"win32", plainKey, R"("idir"=dword:0000005c)", atStart, true},
    };
    for (const Case& c : cases) {
        // Written before the start, since the preset is read during start-up; each case replaces
        // the file of the one before.
        m_root.write("prefix/system.reg", systemReg(c.arch, c.key, c.line));
        m_dialogs.clear();
        startWithDefaultPackage();
        EXPECT_EQ(pathBox(), c.pathBox) << c.line;
        if (!c.refused) {
            EXPECT_TRUE(m_dialogs.shown().empty()) << c.line;
            continue;
        }
        ASSERT_EQ(m_dialogs.shown().size(), 1u) << c.line;
        EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Error);
        EXPECT_EQ(m_dialogs.shown()[0].text, "Invalid data type for 'idir'");
        // The refusal is reported, not raised: start-up goes on to load the car list.
        EXPECT_NO_THROW(m_form->ReadGamePathFromRegistry());
    }

    // The last case left a refused value behind. With no registry file at all the box must show
    // the same starting text.
    std::filesystem::remove(m_root.path() / "prefix/system.reg");
    startWithDefaultPackage();
    EXPECT_EQ(pathBox(), atStart);
}

} // namespace

namespace testsupport {

// The row's test name, also where a failure prints the row.
static void PrintTo(const GameHomeCase& c, std::ostream* out)
{
    *out << caseName(c.What);
}

} // namespace testsupport

namespace {

// Runs the fixture once for each row of the shared table of homes. The test replaces the file
// system and the form with ones built on the row's own home.
class GameFolderHomes : public GameFolder,
                        public ::testing::WithParamInterface<testsupport::GameHomeCase>
{
};

// The window's preset over every fixture home: the path box names the game folder that the
// search chose, through the drives of the prefix the run then uses.
TEST_P(GameFolderHomes, PresetNamesTheGameFolderOfEveryHome)
{
    const testsupport::GameHomeCase& c = GetParam();
    writePackage("setup.ini", DefaultSetup);
    writePackage("models/car.4ds", "MODEL");
    const testsupport::GameHome h;
    // Building the row's home also returns the folder the search should find; an empty path means
    // there is none to compare.
    const auto expected = c.Build(h);
    // Held in a named string because the search below is given a pointer into it. A row without a
    // prefix passes null instead, which is not the same as an empty variable.
    const std::string variable = c.WinePrefix.empty() ? "" : h.elsewhere(c.WinePrefix).string();
    const auto choice =
        gamefolder::chooseGameFolder(c.WinePrefix.empty() ? nullptr : variable.c_str(), h.home(),
                                     gamefolder::SearchDetail::Quick);
    m_dialogs.clear();
    // The old form was given *m_fs, so it has to go before that file system is replaced.
    m_form.reset();
    m_fs = std::make_unique<platform::FileSystem>(choice.Prefix, m_root.path());
    m_form = std::make_unique<TForm1>(
        WizardServices{*m_fs, m_dialogs, m_shell, packageDir(), choice.Preset});
    m_form->finishStart();

    const std::string text = pathBox();
    // "linux" marks a row without a fixed text to compare; such a row is checked through the
    // folder its text leads to.
    if (c.PathBox != "linux") {
        EXPECT_EQ(text, c.PathBox);
    }
    if (!expected.empty()) {
        // Takes the text back to a host path through the same prefix. Both sides are made
        // canonical, so that a drive link and the folder behind it compare as equal.
        const auto reached = m_fs->resolve(m_fs->wizardPathOfText(platform::Utf8Text(text)));
        ASSERT_TRUE(reached);
        EXPECT_EQ(std::filesystem::weakly_canonical(*reached),
                  std::filesystem::weakly_canonical(expected));
    }
    EXPECT_EQ(m_dialogs.shown().size(), c.Refused ? 1u : 0u);
    // Dropped here while the home h still exists, as h is removed when the test body ends.
    m_form.reset();
}

// The test names come from PrintTo(), so each row's name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(, GameFolderHomes, ::testing::ValuesIn(testsupport::gameHomeCases()),
                         ::testing::PrintToStringParamName());

TEST_F(GameFolder, StartUpLoadsTheCarListOfThePresetFolderAlsoAfterARefusal)
{
    // The two lists differ in their single row, so the first row's text tells which folder was
    // loaded.
    m_root.write("prefix/drive_c/Program Files/Torvane/carchanger/cars/carlist.sav",
                 records::encodeCarList({{"at start", {"a", "1"}, 1}}));
    m_root.write("prefix/drive_c/Games/Torvane/carchanger/cars/carlist.sav",
                 records::encodeCarList({{"preset", {"b", "2"}, 2}}));
    const struct
    {
        const char* line;
        const char* firstRow;
        std::size_t dialogs;
    } cases[] = {
        {R"("idir"=hex:43,3a,5c,47,61,6d,65,73,5c,54,6f,72,76,61,6e,65,5c,00)", "preset", 0},
        // Refused: the error is shown and the list of the folder the path box starts with is still
        // loaded, so that an installation does not save over it with an empty list.
        {R"("idir"="C:\\Games\\Torvane\\")", "at start", 1},
    };
    for (const auto& c : cases) {
        m_root.write("prefix/system.reg",
                     systemReg("win32", "Software\\\\Quintrel\\\\Torvane", c.line));
        m_dialogs.clear();
        startWithDefaultPackage();
        EXPECT_EQ(m_dialogs.shown().size(), c.dialogs) << c.line;
        auto* list = control<QTreeWidget>("ListView1");
        ASSERT_EQ(list->topLevelItemCount(), 1) << c.line;
        EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), c.firstRow);
    }
}

TEST_F(GameFolder, OkRightAfterOpeningGivesTheDriveRootAndOneMoreBackslash)
{
    TForm2& browser = startWithBrowser();
    EXPECT_FALSE(browser.isVisible());
    click("Button16");
    ASSERT_TRUE(browser.isVisible());
    EXPECT_FALSE(browser.isModal());
    EXPECT_EQ(browser.windowTitle(), "Search Folder");
    EXPECT_EQ(browser.size(), QSize(218, 258));
    // The centres are whole pixels, so a little slack is left for rounding.
    EXPECT_LE((browser.geometry().center() - m_form->geometry().center()).manhattanLength(), 2);
    EXPECT_EQ(browser.DirectoryListBox1->visualItemRect(line("C:\\")).height(), 16);
    EXPECT_EQ(browserText(), "C:\\");
    EXPECT_EQ(browser.DriveComboBox1->currentText(), "C:");

    browser.Button1->click();
    // The button appends a backslash to whatever the browser shows, even if it already ends in
    // one: "C:\" becomes "C:\\", while "D:\Games\Torvane" gets the single one it lacks.
    EXPECT_EQ(pathBox(), "C:\\\\");
    EXPECT_FALSE(browser.isVisible());
}

TEST_F(GameFolder, BrowsingOpensFoldersByDoubleClickOrEnterOnly)
{
    TForm2& browser = startWithBrowser();
    click("Button16");
    chooseDrive("D:");
    EXPECT_EQ(browserText(), "D:\\");
    openFolder("Games");
    openFolder("Torvane");
    EXPECT_EQ(browserText(), "D:\\Games\\Torvane");

    // A single click selects the row and leaves the folder as it is; Enter then opens the selected
    // row.
    QTest::mouseClick(browser.DirectoryListBox1->viewport(), Qt::LeftButton, {},
                      centreOf(line("models")));
    EXPECT_EQ(browserText(), "D:\\Games\\Torvane");
    QTest::keyClick(browser.DirectoryListBox1, Qt::Key_Return);
    EXPECT_EQ(browserText(), "D:\\Games\\Torvane\\models");
    // The list also holds the folders above the open one, so this goes from models back up to its
    // parent.
    openFolder("Torvane");

    browser.Button1->click();
    EXPECT_EQ(pathBox(), "D:\\Games\\Torvane\\");

    // Opened again it starts at C:\; pressed while open it only brings the browser forward.
    click("Button16");
    EXPECT_EQ(browserText(), "C:\\");
    openFolder("Hry\xC4\x8C");
    click("Button16");
    EXPECT_TRUE(browser.isVisible());
    EXPECT_EQ(browserText(), "C:\\Hry\xC4\x8C");

    // The close box writes nothing.
    browser.close();
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(pathBox(), "D:\\Games\\Torvane\\");
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// Escape leaves the browser as its close box does, whichever of its controls has the focus:
// the path box keeps its text, and the next opening starts at C:\ again.
TEST_F(GameFolder, EscapeClosesTheBrowserAndWritesNothing)
{
    TForm2& browser = startWithBrowser();
    const std::string before = pathBox();
    for (QWidget* focused : std::initializer_list<QWidget*>{
             browser.DirectoryListBox1, browser.DriveComboBox1, browser.Button1}) {
        SCOPED_TRACE(focused->objectName().toStdString());
        click("Button16");
        ASSERT_TRUE(browser.isVisible());
        openFolder("Hry\xC4\x8C");
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(browser.isVisible());
        EXPECT_EQ(pathBox(), before);
    }
    click("Button16");
    EXPECT_EQ(browserText(), "C:\\");
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// Chosen in the browser or typed, "C:\HryČ\" is installed into as any other folder: the
// files and the records land in the real folder, none in a "Hry?" beside it.
TEST_F(GameFolder, AFolderTheCodePageCannotSpellIsChosenAndInstalledInto)
{
    writePackage("models/car.4ds", "MODEL");
    writePackage("maps/body.bmp", "BODY");
    TForm2& browser = startWithBrowser();
    click("Button16");
    openFolder("Hry\xC4\x8C");
    browser.Button1->click();
    EXPECT_EQ(pathBox(), "C:\\Hry\xC4\x8C\\");

    // Looks up the file name under which the game keeps this car's model. Entry 1 is the row
    // picked in the combo box below, and car.4ds is installed under that name.
    catalogue::CatalogLookup car;
    car.SelectedIndex = 1;
    car.selectCatalogEntry();
    const std::string model = car.CurrentEntry.PrimaryModel;
    auto* cars = control<QComboBox>("ComboBox1");
    // The empty first round keeps the path the browser wrote. The second types the folder without
    // its closing backslash and must reach the same place.
    for (const QString& typed : {QString(), QString::fromUtf8("C:\\Hry\u010C")}) {
        if (!typed.isEmpty())
            control<QLineEdit>("Edit1")->setText(typed);
        cars->setCurrentIndex(1);
        emit cars->activated(1);
        click("Button8");
        EXPECT_EQ(page(), "Fertig");
        EXPECT_TRUE(m_dialogs.shown().empty());
        const std::string game = "prefix/drive_c/Hry\xC4\x8C/";
        EXPECT_EQ(m_root.read(game + "models/" + model), "MODEL");
        EXPECT_EQ(m_root.read(game + "maps/body.bmp"), "BODY");
        EXPECT_TRUE(m_root.exists(game + "carchanger/cars/carlist.sav"));
        // (The second run appends to the run's texture list, as a retry does.)
        EXPECT_EQ(m_root.read(game + "carchanger/cars/1.txt").substr(0, 10), "body.bmp\r\n");
        EXPECT_FALSE(m_root.exists("prefix/drive_c/Hry?"));
        // Overwrites the installed model, so that finding "MODEL" in the second round proves it
        // was written again.
        m_root.write(game + "models/" + model, "STOCK");
        m_form->notebook()->setActivePage("Waehlen");
    }
}

TEST_F(GameFolder, HostFoldersEndWithASlash)
{
    TForm2& browser = startWithBrowser();
    click("Button16");
    chooseDrive("/");
    EXPECT_EQ(browserText(), "/");
    // relative_path() drops the leading "/", which the drive choice has already opened; the
    // remaining parts are then opened one at a time.
    for (const auto& part : (m_root.path() / "package").relative_path())
        openFolder(QString::fromStdString(part.string()));
    EXPECT_EQ(browserText(), (m_root.path() / "package").string());
    browser.Button1->click();
    EXPECT_EQ(pathBox(), m_root.dir() + "package/");
}

TEST_F(GameFolder, AFolderThatCannotBeOpenedIsReportedAndTheBrowserStaysOpen)
{
    // A plain file stands where a drive link belongs, so E: can be chosen but not opened.
    m_root.write("prefix/dosdevices/e:", "not a folder");
    TForm2& browser = startWithBrowser();
    click("Button16");
    openFolder("Hry\xC4\x8C");
    // Removed behind the browser's back: its row is still listed, and opening it again fails.
    std::filesystem::remove(m_root.path() / "prefix/drive_c/Hry\xC4\x8C");
    openFolder("Hry\xC4\x8C");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Error);
    // Compares just the start of the message, as the reason after the colon comes from the system.
    // The message spells the letter as "?", while the browser's own text keeps it.
    EXPECT_EQ(m_dialogs.shown()[0].text.rfind("Cannot open folder \"C:\\Hry?\": ", 0), 0u)
        << m_dialogs.shown()[0].text;
    EXPECT_TRUE(browser.isVisible());
    EXPECT_EQ(browserText(), "C:\\Hry\xC4\x8C");

    // A drive letter that leads nowhere: the selector goes back to the drive still shown.
    chooseDrive("E:");
    // Two in all, since the first error was not cleared.
    EXPECT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(browser.DriveComboBox1->currentText(), "C:");
    EXPECT_TRUE(browser.isVisible());
}

} // namespace
