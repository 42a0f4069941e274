// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <ostream>
#include <vector>

#include "app/WidgetState.h"

using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Clicks through the wizard by control name and checks which page each click leads to, which
// buttons and options it offers, and what lands on disk under a temporary root. The tests share
// the fixture below: it walks to the choose page and picks a car, and the tests then branch off
// through the advanced and add-on colour pages or finish directly. The thread through them is
// FinishRoute in the form's state, which is set on the way to the choose page and decides where
// Button8 leads. Package files must therefore be written before that walk. Two parameterised
// suites cover the option detection and the input check.
class Navigation : public WizardFixture
{
protected:
    // From the language page to the choose page, through the option detection.
    void walkToChoosePage()
    {
        // A failed ASSERT here returns from this helper only; the calling test goes on, so its
        // later page checks may fail as a consequence.
        click("Button2");
        ASSERT_EQ(page(), "Einleitung");
        click("Button5");
        ASSERT_EQ(page(), "Waehlen");
    }

    // Takes the second entry when there is one and otherwise the first, adding a placeholder to an
    // empty box so that there is something to choose.
    void chooseCar()
    {
        auto* cars = control<QComboBox>("ComboBox1");
        if (cars->count() == 0)
            cars->addItem("car");
        cars->setCurrentIndex(cars->count() > 1 ? 1 : 0);
        // Qt emits activated() only for a choice made by the user, so setting the index alone
        // would not run the handlers connected to it.
        emit cars->activated(cars->currentIndex());
    }

    QString caption(const char* button) const { return control<QPushButton>(button)->text(); }
    bool enabled(const char* name) const { return isOwnEnabled(control(name)); }
};

// One package layout and what the choose page must make of it: the files are written next to
// setup.ini, the remaining fields are expectations.
struct DetectedOptions
{
    // Becomes part of the test's name through PrintTo, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<const char*> files;
    int route;
    bool soundsEnabled;
    bool vehiclesBinEnabled;
    const char* button8;
    const char* button18;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const DetectedOptions& c, std::ostream* out)
{
    *out << c.name;
}

class NavigationOptions : public Navigation, public ::testing::WithParamInterface<DetectedOptions>
{
};

// Button8 reads "weiter" whenever a further page follows, Button18 only when the add-on colour
// page does. With horn.wav alone the advanced page is the last one, so Button8 says "weiter" and
// Button18 "Fertigstellen"; with addoncolor.ini both say "weiter".
const DetectedOptions detectedOptions[] = {
    {"Nothing", {}, RouteInstall, false, false, "Fertigstellen", "Fertigstellen"},
    {"HornOnly", {"sounds/horn.wav"}, RouteAdvanced, true, false, "weiter", "Fertigstellen"},
    {"AddonColoursOnly", {"addoncolor.ini"}, RouteAddonColor, false, false, "weiter", "weiter"},
    // The vehicle table wins over the add-on colours.
    {"AddonColoursAndVehicleTable",
     {"addoncolor.ini", "tables/vehicles.bin"},
     RouteAdvanced,
     false,
     true,
     "weiter",
     "weiter"},
    {"SoundsFolderWithoutTheFiveNames",
     {"sounds/engine.wav"},
     RouteInstall,
     false,
     false,
     "Fertigstellen",
     "Fertigstellen"},
};

TEST_P(NavigationOptions, OptionDetectionSetsRouteAndCaptions)
{
    const DetectedOptions& c = GetParam();
    // Starts from an empty package folder, so that only setup.ini and the row's own files can
    // influence the detection.
    std::filesystem::remove_all(m_root.path() / "package");
    writePackage("setup.ini", DefaultSetup);
    for (const char* file : c.files)
        writePackage(file);
    TForm1& form = start();
    walkToChoosePage();
    EXPECT_EQ(form.state().FinishRoute, c.route);
    EXPECT_EQ(form.state().HasVehiclesBin, c.vehiclesBinEnabled ? 1 : 0);
    EXPECT_EQ(enabled("CheckBox1"), c.soundsEnabled);
    EXPECT_EQ(enabled("Label27"), c.soundsEnabled);
    EXPECT_EQ(enabled("CheckBox3"), c.vehiclesBinEnabled);
    EXPECT_EQ(enabled("Label28"), c.vehiclesBinEnabled);
    EXPECT_EQ(caption("Button8"), QString::fromUtf8(c.button8));
    EXPECT_EQ(caption("Button18"), QString::fromUtf8(c.button18));

    // Back and forward again derives the same route; enabled controls stay enabled.
    click("Button7");
    EXPECT_EQ(page(), "Einleitung");
    click("Button5");
    EXPECT_EQ(form.state().FinishRoute, c.route);
    EXPECT_EQ(enabled("CheckBox1"), c.soundsEnabled);
}

INSTANTIATE_TEST_SUITE_P(, NavigationOptions, ::testing::ValuesIn(detectedOptions),
                         ::testing::PrintToStringParamName());

// With both a vehicle table and add-on colours in the package, the pages come in the order choose,
// advanced, add-on colours. Going back one page at a time must restore the route, or the second
// pass forward would not visit the same pages.
TEST_F(Navigation, AdvancedThenAddonColourThenInstall)
{
    writePackage("setup.ini", DefaultSetup);
    writePackage("addoncolor.ini", "Dach?, roof.bmp\r\n");
    writePackage("tables/vehicles.bin");
    writePackage("models/car.4ds", "MODEL");
    m_root.makeFolder("prefix/drive_c/Torvane/tables");
    m_root.write("prefix/drive_c/Torvane/tables/vehicles.bin", "stock");
    TForm1& form = start();
    walkToChoosePage();
    // C: is the folder prefix/drive_c, so this names the game folder written above, whose vehicle
    // table the advanced page looks for.
    control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
    chooseCar();

    click("Button8");
    EXPECT_EQ(page(), "Advanced");
    // The game has a vehicle table, so its backup is offered.
    EXPECT_TRUE(enabled("CheckBox4"));
    EXPECT_TRUE(enabled("Label30"));
    EXPECT_FALSE(enabled("CheckBox2"));

    click("Button18");
    EXPECT_EQ(page(), "addoncolor");
    click("TntButton2");
    EXPECT_EQ(page(), "Advanced");
    EXPECT_EQ(form.state().FinishRoute, RouteAdvanced);
    click("Button17");
    EXPECT_EQ(page(), "Waehlen");
    click("Button8");
    click("Button18");
    click("TntButton3");
    EXPECT_EQ(form.state().FinishRoute, RouteInstall);
    EXPECT_EQ(page(), "Fertig");
    EXPECT_TRUE(m_dialogs.shown().empty());
    // The package's car.4ds is installed under the model file name of the car it replaces.
    EXPECT_EQ(m_root.read("prefix/drive_c/Torvane/models/fordtco00.4ds"), "MODEL");
    // The vehicle table was offered but not ticked.
    EXPECT_EQ(m_root.read("prefix/drive_c/Torvane/tables/vehicles.bin"), "stock");
}

// Without a reason for the advanced page, TntButton2 returns straight to the choose page, whereas
// in the test above the same button returns to the advanced page. The route stays RouteAddonColor,
// so going forward again leads to the colours.
TEST_F(Navigation, AddonColourBackLeadsToTheChoosePage)
{
    writePackage("setup.ini", DefaultSetup);
    writePackage("addoncolor.ini", "Dach?, roof.bmp\r\n");
    TForm1& form = start();
    walkToChoosePage();
    click("Button8");
    EXPECT_EQ(page(), "addoncolor");
    click("TntButton2");
    EXPECT_EQ(page(), "Waehlen");
    EXPECT_EQ(form.state().FinishRoute, RouteAddonColor);
}

// The refused attempt has already set the route to RouteInstall although the page stays. Button17
// has to set it back to RouteAdvanced, as Button8 on the choose page would otherwise no longer
// open the advanced page.
TEST_F(Navigation, RefusedInstallFromAdvancedLeadsBackToAdvanced)
{
    writePackage("setup.ini", DefaultSetup);
    writePackage("sounds/on.wav");
    TForm1& form = start();
    walkToChoosePage();
    click("Button8");
    EXPECT_EQ(page(), "Advanced");
    // No car chosen: the installation is refused and the page stays.
    click("Button18");
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Message);
    EXPECT_EQ(page(), "Advanced");
    EXPECT_EQ(form.state().FinishRoute, RouteInstall);
    click("Button17");
    EXPECT_EQ(form.state().FinishRoute, RouteAdvanced);
    click("Button8");
    EXPECT_EQ(page(), "Advanced");
}

struct FinishInput
{
    const char* name;
    bool car;
    // Row of ListBox2 to select, or -1 to leave the list alone.
    int listRow;
    const char* path;
    bool accepted;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const FinishInput& c, std::ostream* out)
{
    *out << c.name;
}

class NavigationInputs : public Navigation, public ::testing::WithParamInterface<FinishInput>
{
};

// A car from the combo box or a car row of the list is enough, but a path is needed in either
// case.
const FinishInput finishInputs[] = {
    {"CarButEmptyPath", true, -1, "", false},
    {"NothingChosen", false, -1, "C:\\Torvane\\", false},
    {"RowsOfTheListOnly", false, 5, "C:\\Torvane\\", true},
    // A make header names no car: finishing on it would install nothing.
    {"AHeaderRowOfTheListOnly", false, 0, "C:\\Torvane\\", false},
    {"CarAndPath", true, -1, "C:\\Torvane\\", true},
};

TEST_P(NavigationInputs, FinishingChecksTheInput)
{
    const FinishInput& c = GetParam();
    // The folder has to exist, or an accepted row would bring up the question whether to create it
    // and fail the check for no dialogs.
    m_root.makeFolder("prefix/drive_c/Torvane");
    startWithDefaultPackage();
    walkToChoosePage();
    if (c.car)
        chooseCar();
    if (c.listRow >= 0)
        control<QListWidget>("ListBox2")->item(c.listRow)->setSelected(true);
    control<QLineEdit>("Edit1")->setText(c.path);
    // Drops what was shown on the way here, so that the count below is that of this click alone.
    m_dialogs.clear();
    click("Button8");
    EXPECT_EQ(page(), c.accepted ? "Fertig" : "Waehlen");
    if (!c.accepted) {
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Message);
        EXPECT_EQ(m_dialogs.shown()[0].text, m_form->state().UiText[lang::TextIncompleteInput]);
    } else {
        EXPECT_TRUE(m_dialogs.shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(, NavigationInputs, ::testing::ValuesIn(finishInputs),
                         ::testing::PrintToStringParamName());

TEST_F(Navigation, MissingGameFolderIsCreatedOnYes)
{
    startWithDefaultPackage();
    walkToChoosePage();
    chooseCar();
    // Typed without the closing backslash: the two folders still go inside it, not beside it.
    control<QLineEdit>("Edit1")->setText("C:\\Neu");

    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled.
    m_dialogs.answer({false});
    click("Button8");
    EXPECT_EQ(page(), "Waehlen");
    EXPECT_FALSE(m_root.exists("prefix/drive_c/Neu"));

    m_dialogs.answer({true});
    click("Button8");
    EXPECT_EQ(page(), "Fertig");
    EXPECT_TRUE(std::filesystem::is_directory(m_root.path() / "prefix/drive_c/Neu"));
    EXPECT_TRUE(std::filesystem::is_directory(m_root.path() / "prefix/drive_c/Neu/models"));
    EXPECT_TRUE(std::filesystem::is_directory(m_root.path() / "prefix/drive_c/Neu/maps"));
    EXPECT_FALSE(m_root.exists("prefix/drive_c/Neumodels"));
    // The dialogs were not cleared in between: the first is the question answered No, the second
    // the one answered Yes.
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown()[1].text, m_form->state().UiText[lang::TextCreateFolderQuestion]);
}

// "C:\NeuČ" was turned into "C:\Neu?": answered Yes, the wizard made a folder "Neu?".
TEST_F(Navigation, MissingGameFolderTheCodePageCannotSpellIsCreatedUnderItsOwnName)
{
    startWithDefaultPackage();
    walkToChoosePage();
    chooseCar();
    control<QLineEdit>("Edit1")->setText(QString::fromUtf8("C:\\Neu\u010C\\"));

    m_dialogs.answer({true});
    click("Button8");
    EXPECT_EQ(page(), "Fertig");
    // U+010C is the two bytes C4 8C in UTF-8, the spelling the folder must have on disk.
    EXPECT_TRUE(std::filesystem::is_directory(m_root.path() / "prefix/drive_c/Neu\xC4\x8C/models"));
    EXPECT_TRUE(std::filesystem::is_directory(m_root.path() / "prefix/drive_c/Neu\xC4\x8C/maps"));
    EXPECT_FALSE(m_root.exists("prefix/drive_c/Neu?"));
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), QString::fromUtf8("C:\\Neu\u010C\\"));
}

} // namespace
