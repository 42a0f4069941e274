// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "app/ClickLabel.h"
#include "app/ProgressWindow.h"
#include "app/TForm2.h"
#include "app/TForm3.h"
#include "app/WidgetState.h"
#include "catalogue/Catalogue.h"
#include "lang/UndoWindowTexts.h"
#include "staging/GameFolderLock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>

using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Drives the wizard from page "Waehlen" through a click on Button8 and checks what the run leaves
// on disk, on the page and in the dialogs. A test first puts package and game files under m_root,
// then names a car with choose or selectRows, clicks, and reads the result back with page,
// m_dialogs and game or inGame. A finished run stands on "Fertig"; a refused or failed one stays
// on "Waehlen" with one dialog. Tests that must act during the run hand the form a progress object
// through setProgressFactory before the click. The last two tests use ProgressWindow alone,
// without a run.
catalogue::CatalogEntry entry(int row)
{
    return catalogue::entryOfRow(row);
}

class FinishAction : public WizardFixture
{
protected:
    // Relative to m_root and closed with a slash, because the helpers below append file names to
    // it directly. The wizard knows the same folder as "C:\Torvane\".
    static constexpr const char* Game = "prefix/drive_c/Torvane/";

    TForm1& startOnChoosePage()
    {
        // One model file serves both names of a car: the run writes its content to PrimaryModel
        // and to SecondaryModel. The texture keeps its own name in maps.
        writePackage("models/car.4ds", "MODEL");
        writePackage("maps/body.bmp", "BODY");
        TForm1& form = startWithDefaultPackage();
        click("Button2");
        click("Button5");
        EXPECT_EQ(page(), "Waehlen");
        // With the folder in place the run asks nothing. A folder that does not exist brings up a
        // question first, which ANewGameFolderGetsTheCarButNoRecords has to answer.
        m_root.makeFolder(Game);
        control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
        return form;
    }
    void choose(int row)
    {
        auto* cars = control<QComboBox>("ComboBox1");
        cars->setCurrentIndex(row);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand. It also goes out when the row was already the current one.
        emit cars->activated(row);
    }
    // Goes through the list as a user does: BitBtn1 opens it, Button21 takes the selection over.
    // The row numbers are those that entry takes, and rows selected earlier stay selected.
    void selectRows(std::initializer_list<int> rows)
    {
        click("BitBtn1");
        for (int row : rows)
            control<QListWidget>("ListBox2")->item(row)->setSelected(true);
        click("Button21");
    }
    void writeGame(const std::string& relative, std::string_view content)
    {
        m_root.write(Game + relative, content);
    }
    std::string game(const std::string& relative) const { return m_root.read(Game + relative); }
    bool inGame(const std::string& relative) const { return m_root.exists(Game + relative); }
    bool enabled(const char* name) const { return isOwnEnabled(control(name)); }
};

TEST_F(FinishAction, InstallsTheChosenCarWithItsBackupAndListsTheTextures)
{
    TForm1& form = startOnChoosePage();
    const auto car = entry(1);
    // Written before the car is chosen, because the backup is offered when a car's model is
    // already in the game folder.
    writeGame("models/" + car.PrimaryModel, "stock");
    choose(1);
    control<QRadioButton>("RadioButton4")->setChecked(true);

    click("Button8");

    EXPECT_EQ(page(), "Fertig");
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(game("models/" + car.PrimaryModel), "MODEL");
    EXPECT_EQ(game("models/" + car.SecondaryModel), "MODEL");
    // The backup keeps the file name but not the "models" part of the path, and holds the content
    // from before the run.
    EXPECT_EQ(game("install_backup/" + car.PrimaryModel), "stock");
    EXPECT_EQ(game("maps/body.bmp"), "BODY");
    EXPECT_EQ(form.state().TextureList, std::vector<std::string>{"body.bmp"});
}

struct HeaderChoice
{
    const char* name;
    int comboRow;
    std::vector<int> listRows;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const HeaderChoice& c, std::ostream* out)
{
    *out << c.name;
}

class FinishActionHeaders : public FinishAction, public ::testing::WithParamInterface<HeaderChoice>
{
};

const HeaderChoice headerChoices[] = {
    {"HeaderInTheComboBox", 0, {}},
    {"SeparatorInTheComboBox", 31, {}},
    {"HeaderAndSeparatorRowsOfTheListOnly", 1, {0, 31}},
};

// A make header or separator chosen as the car names no car: nothing is installed, and the
// wizard does not finish.
TEST_P(FinishActionHeaders, AHeaderIsNoCarChosen)
{
    const HeaderChoice& c = GetParam();
    startOnChoosePage();
    choose(c.comboRow);
    for (int row : c.listRows)
        control<QListWidget>("ListBox2")->item(row)->setSelected(true);
    click("Button8");
    EXPECT_EQ(page(), "Waehlen");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].text, m_form->state().UiText[lang::TextIncompleteInput]);
    EXPECT_FALSE(inGame("models"));
    m_dialogs.clear();
}

INSTANTIATE_TEST_SUITE_P(, FinishActionHeaders, ::testing::ValuesIn(headerChoices),
                         ::testing::PrintToStringParamName());

TEST_F(FinishAction, ANewGameFolderGetsTheCarButNoRecords)
{
    startOnChoosePage();
    const auto car = entry(1);
    choose(1);
    // Changed after the car was chosen: the run installs into the folder that the box names at the
    // click.
    control<QLineEdit>("Edit1")->setText("C:\\Neu\\");

    // The question comes up inside the click, so its answer has to be waiting beforehand.
    m_dialogs.answer({true});
    click("Button8");

    EXPECT_EQ(page(), "Fertig");
    EXPECT_EQ(m_root.read("prefix/drive_c/Neu/models/" + car.PrimaryModel), "MODEL");
    EXPECT_EQ(m_root.read("prefix/drive_c/Neu/maps/body.bmp"), "BODY");
    // The run had to create this folder, and such a folder gets the car's files without the
    // "carchanger/cars" records.
    EXPECT_FALSE(m_root.exists("prefix/drive_c/Neu/carchanger/cars"));
}

TEST_F(FinishAction, AMultipleSelectionAloneReplacesEverySelectedCar)
{
    TForm1& form = startOnChoosePage();
    const auto five = entry(5);
    const auto twelve = entry(12);
    writeGame("models/" + twelve.PrimaryModel, "stock twelve");
    // Without a car there is nothing to back up. Checked first, since otherwise the enabled button
    // after selectRows would prove nothing.
    ASSERT_FALSE(enabled("RadioButton4"));

    selectRows({5, 12});
    // Taking the selection over offers the backup: one of the cars has its model in the game.
    EXPECT_TRUE(enabled("RadioButton4"));
    // The offer is opened, but the answer stays at "nein" until the user changes it.
    EXPECT_TRUE(control<QRadioButton>("RadioButton5")->isChecked());
    // The look-ups were made on the side: single mode's car is untouched.
    EXPECT_EQ(form.state().Catalog.SelectedIndex, 0);
    // A default-constructed entry means that no car has been looked up in single mode.
    EXPECT_EQ(form.state().Catalog.CurrentEntry, catalogue::CatalogEntry{});
    control<QRadioButton>("RadioButton4")->setChecked(true);
    click("Button8");

    EXPECT_EQ(page(), "Fertig");
    for (const auto* car : {&five, &twelve}) {
        EXPECT_EQ(game("models/" + car->PrimaryModel), "MODEL");
        EXPECT_EQ(game("models/" + car->SecondaryModel), "MODEL");
    }
    // Car 12 alone had a file in the game before the run, so its backup is the one with a known
    // content to compare.
    EXPECT_EQ(game("install_backup/" + twelve.PrimaryModel), "stock twelve");
}

struct SelectionChange
{
    const char* name;
    const char* button; // the button that leaves the list
    std::vector<int> add;
    bool deselectTheCar;
    bool backupStays;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const SelectionChange& c, std::ostream* out)
{
    *out << c.name;
}

class FinishActionSelections : public FinishAction,
                               public ::testing::WithParamInterface<SelectionChange>
{
};

const SelectionChange selectionChanges[] = {
    {"ACarWithoutItsModelAdded", "Button21", {12}, false, true},
    {"TheListLeftByCancelling", "Button20", {12}, false, true},
    {"OnlyCarsWithoutTheirModelLeft", "Button21", {12}, true, false},
};

// "übernehmen" checked "nein" again after the user had chosen "ja", and no backup was made.
TEST_P(FinishActionSelections, TakingTheSelectionOverKeepsABackupChoiceThatIsStillPossible)
{
    const SelectionChange& c = GetParam();
    std::filesystem::remove_all(m_root.path() / Game);
    startOnChoosePage();
    const auto five = entry(5);
    writeGame("models/" + five.PrimaryModel, "stock five");
    choose(5);
    auto* yes = control<QRadioButton>("RadioButton4");
    yes->setChecked(true);

    click("BitBtn1");
    auto* list = control<QListWidget>("ListBox2");
    if (c.deselectTheCar)
        list->item(5)->setSelected(false);
    for (int row : c.add)
        list->item(row)->setSelected(true);
    click(c.button);

    EXPECT_EQ(page(), "Waehlen");
    EXPECT_EQ(yes->isChecked(), c.backupStays);
    EXPECT_EQ(enabled("RadioButton4"), c.backupStays);
    EXPECT_EQ(control<QRadioButton>("RadioButton5")->isChecked(), !c.backupStays);
    click("Button8");
    EXPECT_EQ(page(), "Fertig");
    EXPECT_EQ(inGame("install_backup/" + five.PrimaryModel), c.backupStays);
}

INSTANTIATE_TEST_SUITE_P(, FinishActionSelections, ::testing::ValuesIn(selectionChanges),
                         ::testing::PrintToStringParamName());

TEST_F(FinishAction, TheSoundBackupOfferStaysAndCoversEveryCarToBeReplaced)
{
    // A sound in the package makes Button8 lead to page "Advanced" instead of finishing, and
    // Button18 there completes the run.
    writePackage("sounds/on.wav", "ON");
    startOnChoosePage();
    const auto withSound = entry(1);
    writeGame("sounds/" + withSound.SoundOn, "stock on");

    // Nothing chosen in the combo box: the selected row's sounds count.
    selectRows({1});
    click("Button8");
    EXPECT_EQ(page(), "Advanced");
    EXPECT_TRUE(enabled("CheckBox2"));
    EXPECT_TRUE(enabled("Label29"));

    // Back, a car without sounds in the game, and "Advanced" again: the offer stays.
    click("Button17");
    click("BitBtn1");
    // Rows still marked in the list would outrank the combo box, and car 93 would not be the one
    // installed.
    control<QListWidget>("ListBox2")->clearSelection();
    click("Button21");
    choose(93);
    click("Button8");
    EXPECT_EQ(page(), "Advanced");
    EXPECT_TRUE(enabled("CheckBox2"));

    control<QCheckBox>("CheckBox1")->setChecked(true);
    control<QCheckBox>("CheckBox2")->setChecked(true);
    click("Button18");
    EXPECT_EQ(page(), "Fertig");
    // Car 93 had no sound of its own to save; the checked backup box must not keep the new one
    // from being written. The package's "on.wav" arrives under the name the catalogue gives for
    // the car.
    EXPECT_EQ(game("sounds/" + entry(93).SoundOn), "ON");
}

// A file that cannot be written is not passed over: the wizard shows the error and does not
// finish.
TEST_F(FinishAction, AFailedRunShowsTheErrorAndStaysOnThePage)
{
    TForm1& form = startOnChoosePage();
    const auto car = entry(1);
    // A folder with something in it stands where the model file belongs. Writing there fails for
    // any user, even for root, whom missing file permissions would not stop.
    m_root.makeFolder(Game + std::string("models/") + car.PrimaryModel + "/inside");
    writeGame("models/" + car.SecondaryModel, "stock");
    choose(1);

    click("Button8");

    EXPECT_EQ(page(), "Waehlen");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Error);
    EXPECT_NE(m_dialogs.shown()[0].text.find(car.PrimaryModel), std::string::npos);
    // The second model must hold its stock content after the failure: a failed run may not leave
    // the car half replaced.
    EXPECT_EQ(game("models/" + car.SecondaryModel), "stock");
    EXPECT_FALSE(inGame("maps/body.bmp"));
    EXPECT_TRUE(form.state().TextureList.empty());
    // The pages are disabled while a run goes on, so the failing path has to enable them again as
    // well.
    EXPECT_TRUE(form.notebook()->isEnabled());
}

// Another run holding the game folder is said in the wizard's language, and nothing is written.
TEST_F(FinishAction, ABusyGameFolderIsSaidInTheWizardsLanguage)
{
    m_root.makeFolder(Game);
    const auto lock = staging::GameFolderLock::take(m_root.path() / Game);
    ASSERT_TRUE(lock.ok());
    for (const auto& [button, language] : {std::pair{"RadioButton1", lang::Language::German},
                                           {"RadioButton6", lang::Language::French}}) {
        SCOPED_TRACE(button);
        m_dialogs.clear();
        writePackage("models/car.4ds", "MODEL");
        writePackage("maps/body.bmp", "BODY");
        startWithDefaultPackage();
        click(button);
        click("Button2");
        click("Button5");
        control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
        choose(1);

        click("Button8");

        EXPECT_EQ(page(), "Waehlen");
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Error);
        EXPECT_EQ(m_dialogs.shown()[0].text, lang::undoTexts(language)[lang::UndoTextBusy]);
        EXPECT_FALSE(inGame("models/" + entry(1).PrimaryModel));
    }
}

// A named pipe in a stock model's place hung the run: every control stayed grey, no box came,
// and Alt+F4 did nothing. The run refuses it before it changes anything, and says what it is.
TEST_F(FinishAction, ANamedPipeAtATargetIsNamedInTheErrorBoxAndTheWizardIsUsableAgain)
{
    TForm1& form = startOnChoosePage();
    const auto car = entry(1);
    // mkfifo makes no missing parent folders.
    m_root.makeFolder(Game + std::string("models"));
    const auto pipe = m_root.path() / (Game + std::string("models/") + car.PrimaryModel);
    // Opening a named pipe blocks until its other end is opened too, and nobody does that here.
    // The run therefore has to look at the kind of file before it opens the target.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    choose(1);

    click("Button8");

    EXPECT_EQ(page(), "Waehlen");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Error);
    EXPECT_NE(m_dialogs.shown()[0].text.find(car.PrimaryModel +
                                             "\": it is not a regular file (a named pipe)"),
              std::string::npos)
        << m_dialogs.shown()[0].text;
    EXPECT_FALSE(inGame("maps/body.bmp"));
    EXPECT_TRUE(form.notebook()->isEnabled());
}

// Shows the window at once and notes whether the wizard's pages were usable meanwhile.
class WatchedProgress final : public staging::InstallProgress
{
public:
    // The delay of zero makes the window appear with the first report. The result goes into a
    // variable of the test, because the wizard owns this object and the test keeps no pointer to
    // it.
    WatchedProgress(QWidget* owner, QWidget* pages, bool& pagesEnabled)
        : m_window(owner, std::chrono::milliseconds(0)), m_pages(pages),
          m_pagesEnabled(pagesEnabled)
    {
    }
    void copying(std::string_view target, std::uint64_t done, std::uint64_t total) override
    {
        // Once true it stays true: a single report that finds the pages enabled is enough to fail
        // the test.
        m_pagesEnabled = m_pagesEnabled || m_pages->isEnabled();
        m_window.copying(target, done, total);
    }
    void flushing() override { m_window.flushing(); }

private:
    ProgressWindow m_window;
    QWidget* m_pages;
    bool& m_pagesEnabled;
};

TEST_F(FinishAction, TheProgressWindowIsModalAndTheWizardWaits)
{
    TForm1& form = startOnChoosePage();
    choose(1);
    bool pagesEnabled = false;
    // The factory captures the test's variables by reference. That holds because the click below
    // returns after the run has ended, while they are still alive.
    form.setProgressFactory(
        [&] { return std::make_unique<WatchedProgress>(&form, form.notebook(), pagesEnabled); });

    click("Button8");

    EXPECT_EQ(page(), "Fertig");
    EXPECT_FALSE(pagesEnabled);
    EXPECT_TRUE(form.notebook()->isEnabled());
}

// The run goes on on a thread of its own while the window waits: the window must not close
// under it, and the folder browser must not change the game folder it installs into.
class ClosingProgress final : public staging::InstallProgress
{
public:
    explicit ClosingProgress(TForm1& form) : m_form(form) {}
    // Tries to close the wizard at each report and then looks whether it is still visible, since
    // an accepted close would have hidden it. One success of the close leaves m_stayed false for
    // good.
    void copying(std::string_view, std::uint64_t, std::uint64_t) override
    {
        m_form.close();
        m_stayed = m_stayed && m_form.isVisible();
        m_told = true;
    }
    void flushing() override { copying({}, 0, 0); }
    // Static, so that the test can read them without holding the object, which belongs to the
    // wizard. m_told tells a window that stayed from a run that reported nothing, where m_stayed
    // would be true as well.
    static inline bool m_stayed = true;
    static inline bool m_told = false;

private:
    TForm1& m_form;
};

TEST_F(FinishAction, TheCloseBoxDoesNothingDuringTheRun)
{
    TForm1& form = startOnChoosePage();
    // A form that was never shown is not visible, and m_stayed would turn false without any close.
    form.show();
    choose(1);
    form.setProgressFactory([&] { return std::make_unique<ClosingProgress>(form); });

    click("Button8");

    EXPECT_TRUE(ClosingProgress::m_told);
    EXPECT_TRUE(ClosingProgress::m_stayed);
    EXPECT_EQ(page(), "Fertig");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(game("models/" + entry(1).PrimaryModel), "MODEL");
    EXPECT_FALSE(form.running());
}

// A player at the other windows while the run goes on, before its progress window shows:
// tries each of them once, with the mouse and the keys.
class PlayerMeanwhile final : public staging::InstallProgress
{
public:
    explicit PlayerMeanwhile(std::function<void()> tries) : m_tries(std::move(tries)) {}
    void copying(std::string_view, std::uint64_t, std::uint64_t) override
    {
        // The action is taken out of m_tries before it is called, so it runs once, even if another
        // report arrives while it is still at work.
        if (auto tries = std::exchange(m_tries, nullptr))
            tries();
    }
    void flushing() override { copying({}, 0, 0); }

private:
    std::function<void()> m_tries;
};

// The model chooser, the folder browser and the wizard wait for the run: none of them changes
// the model or the game folder being installed, and none closes.
TEST_F(FinishAction, NoWindowTakesInputWhileTheRunGoesOn)
{
    // Gives the model chooser a second model to move to. Without it the key press could change
    // nothing, and the test would pass for the wrong reason.
    writePackage("cars/b.4ds", "ALTERNATIVE");
    TForm1& form = startOnChoosePage();
    std::unique_ptr<TForm2> browser;
    std::unique_ptr<TForm3> chooser;
    // The first function supplies the folder browser, the second the model chooser. The form gets
    // plain pointers; the windows belong to the test.
    form.setSecondaryWindows(
        [&] {
            browser = std::make_unique<TForm2>(form, m_fs->winePrefix(), m_dialogs);
            return browser.get();
        },
        [&] {
            chooser = std::make_unique<TForm3>();
            return chooser.get();
        });
    form.show();
    choose(1);
    // Both left open beside the wizard.
    emit control<ClickLabel>("Label6")->clicked();
    click("Button16");
    // The lambda below dereferences both pointers, so the test stops here if one of the windows
    // was not made.
    ASSERT_TRUE(chooser && chooser->isVisible());
    ASSERT_TRUE(browser && browser->isVisible());
    const QString folder = control<QLineEdit>("Edit1")->text();

    bool tried = false;
    // This progress object shows no window, so no modal dialog holds the input back: the wizard
    // itself has to keep its windows from taking it.
    form.setProgressFactory([&] {
        return std::make_unique<PlayerMeanwhile>([&] {
            tried = true;
            QTest::keyClick(chooser->ComboBox1, Qt::Key_Down);
            QTest::mouseClick(chooser->Button1, Qt::LeftButton);
            QTest::keyClick(browser->Edit1, Qt::Key_A);
            QTest::mouseClick(browser->Button1, Qt::LeftButton);
            QTest::keyClick(control<QComboBox>("ComboBox1"), Qt::Key_Down);
            for (QWidget* window :
                 {static_cast<QWidget*>(chooser.get()), static_cast<QWidget*>(browser.get()),
                  static_cast<QWidget*>(&form)})
                window->close();
        });
    });
    click("Button8");

    EXPECT_TRUE(tried);
    EXPECT_EQ(page(), "Fertig");
    EXPECT_EQ(game("models/" + entry(1).PrimaryModel), "MODEL") << "the model chosen before";
    EXPECT_EQ(chooser->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.state().ModelChoice, "");
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), folder);
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), 1);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(form.isVisible());

    // Afterwards the chooser takes input again.
    QTest::keyClick(chooser->ComboBox1, Qt::Key_Down);
    // The same key and click that did nothing during the run now change the choice. This shows
    // that the windows were given back and that the earlier attempts would have had an effect.
    QTest::mouseClick(chooser->Button1, Qt::LeftButton);
    EXPECT_EQ(form.state().ModelChoice, "b.4ds");
}

TEST_F(FinishAction, TheProgressWindowShowsTheFileAndTheBytes)
{
    QWidget owner;
    ProgressWindow quick(&owner);
    // Reported right after construction, before the default delay has passed, so no dialog exists
    // yet.
    quick.copying("C:\\Torvane\\models\\a.4ds", 1, 2);
    EXPECT_EQ(quick.dialog(), nullptr) << "a short run shows nothing";

    ProgressWindow slow(&owner, std::chrono::milliseconds(0));
    // Both byte counts are above 2147483647, the largest value of the int that QProgressDialog
    // works with, so they have to be scaled. The tags in the path would vanish from a label that
    // read them as rich text.
    slow.copying("C:\\Torvane\\<b>models</b>\\a.4ds", std::uint64_t{3} << 30,
                 std::uint64_t{4} << 30);
    ASSERT_NE(slow.dialog(), nullptr);
    EXPECT_EQ(slow.dialog()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(slow.dialog()->findChild<QPushButton*>(), nullptr) << "no cancel button";
    // Progress is given in thousandths: 3 of 4 GiB is 3 / 4 * 1000 = 750.
    EXPECT_EQ(slow.dialog()->value(), 750);
    auto* label = slow.dialog()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "C:\\Torvane\\<b>models</b>\\a.4ds");
    slow.flushing();
    EXPECT_EQ(label->text(), "writing to disk");
}

// Escape does not take the window away while the run goes on behind the disabled wizard, and
// the window's caption is not the program's file name.
TEST_F(FinishAction, TheProgressWindowStaysUntilTheRunEnds)
{
    QWidget owner;
    ProgressWindow progress(&owner, std::chrono::milliseconds(0));
    progress.copying("C:\\Torvane\\models\\a.4ds", 1, 4);
    QProgressDialog* dialog = progress.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Car Installer 1.3");

    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "Escape";
    // QWidget::close returns false when the window refuses the close event.
    EXPECT_FALSE(dialog->close()) << "close box";
    EXPECT_TRUE(dialog->isVisible()) << "close box";
    EXPECT_FALSE(dialog->wasCanceled());

    // The dialog still follows the run after both attempts: 3 of 4 bytes gives 750.
    progress.copying("C:\\Torvane\\models\\a.4ds", 3, 4);
    EXPECT_EQ(dialog->value(), 750);
}

} // namespace
