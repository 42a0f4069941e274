// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "app/ClickLabel.h"
#include "app/Gradient.h"
#include "app/TForm2.h"
#include "app/TForm3.h"
#include "SystemReg.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

class WizardShell : public WizardFixture
{
};

// The German exit question, spelled here rather than taken from the texts under test.
const std::string ExitQuestion = "Die Installation wurde noch nicht durchgef\xFC"
                                 "hrt! M\xF6"
                                 "chten Sie trotzdem beenden?";

TEST_F(WizardShell, OpensOnTheLanguagePageInGerman)
{
    TForm1& form = startWithDefaultPackage();
    EXPECT_EQ(page(), "Sprache");
    EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_EQ(form.state().LanguageName, "deutsch");
    EXPECT_EQ(form.windowTitle(), "Torvane Car Mod Installer v1.3b by Kalvo");
    EXPECT_EQ(form.size(), QSize(514, 340));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// The window shows before start-up has built the other pages and run its sequence: the first
// frame (page, texts, picture) must be what the finished start leaves, and the first frame
// itself sets the rest going.
TEST_F(WizardShell, TheFirstFrameIsWhatTheFinishedStartShows)
{
    QImage side(164, 345, QImage::Format_RGB888);
    side.fill(QColor(0x30, 0x60, 0x90));
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && side.save(&buffer, "BMP"));
    writePackage("setup.bmp", bitmap.toStdString());
    for (const char* setup : {DefaultSetup, ""}) {
        SCOPED_TRACE(*setup ? "a usable setup.ini" : "no setup.ini");
        if (*setup)
            writePackage("setup.ini", setup);
        else
            std::filesystem::remove(m_root.path() / "package" / "setup.ini");
        TForm1& form = construct();
        form.show();
        // Painted before any event runs: the first frame, which asks for the rest.
        const QImage before = form.grab().toImage();
        const QString first = page();
        EXPECT_EQ(form.findChild<QWidget*>("Edit1"), nullptr);

        QCoreApplication::processEvents();
        ASSERT_NE(form.findChild<QWidget*>("Edit1"), nullptr) << "the first frame starts the rest";
        EXPECT_EQ(page(), first);
        EXPECT_EQ(first, *setup ? "Sprache" : "Fehler");
        EXPECT_TRUE(form.grab().toImage() == before) << "the finished start changed the window";
        m_form.reset();
    }
}

// Input can come before the first frame has finished the start: a script's click, or the
// user's own in the first moments. It finishes the start first and reaches its handler.
TEST_F(WizardShell, AClickBeforeTheStartHasFinishedIsNotLost)
{
    writePackage("setup.ini", DefaultSetup);
    TForm1& form = construct();
    form.show();
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_EQ(page(), "Einleitung");
    EXPECT_NE(form.findChild<QWidget*>("Edit1"), nullptr);
}

struct EarlyInput
{
    const char* name;
    const char* button; // pressed before the first frame; nullptr: no input
    const char* page;
    bool exitQuestion; // the boxes of the start and then the exit question
};

// The row's test name, also where a failure prints the row.
void PrintTo(const EarlyInput& c, std::ostream* out)
{
    *out << c.name;
}

class WizardShellEarlyInput : public WizardShell, public ::testing::WithParamInterface<EarlyInput>
{
};

const EarlyInput earlyInputs[] = {
    {"NoInput", nullptr, "Sprache", false},
    {"AClickOnWeiterBeforeTheFirstFrame", "Button2", "Einleitung", false},
    // The exit question comes after the boxes of the start, and is answered No.
    {"AClickOnEndeBeforeTheFirstFrame", "Button1", "Sprache", true},
};

// The boxes of the start came over the wizard in the wrong order (the picture's error
// first), and one that opened between the press and the release of a click on "weiter" took
// the release: the click was lost and the button stayed down.
TEST_P(WizardShellEarlyInput, StartUpBoxesComeInTheirOrderAndTakeNoClick)
{
    const EarlyInput& c = GetParam();
    writePackage("setup.ini", DefaultSetup);
    writePackage("setup.bmp", "BM cut short");
    m_root.write("prefix/system.reg",
                 testsupport::systemReg("win32", "Software\\\\Quintrel\\\\Torvane",
                                        R"("idir"="C:\\Games\\")"));
    m_root.write("prefix/drive_c/Program Files/Torvane/carchanger/cars/carlist.sav", "MZ");
    using Boxes = std::vector<std::pair<Kind, std::string>>;
    const Boxes start = {
        {Kind::Error, "Invalid data type for 'idir'"},
        {Kind::IoError, "\"carlist.sav\" is not a ListView file!"},
        {Kind::Error, "Not a valid bitmap: \"" + packageDir() + "setup.bmp\""},
    };
    Boxes withQuestion = start;
    withQuestion.emplace_back(Kind::Warning, ExitQuestion);
    const Boxes& boxes = c.exitQuestion ? withQuestion : start;
    m_dialogs.clear();
    TForm1& form = construct();
    auto* button = c.button ? control<QPushButton>(c.button) : nullptr;
    // Each box is modal while it is open: the release of a press made before it opened
    // comes while it is open, and does not reach the wizard.
    bool pressed = false;
    bool releaseSent = false;
    std::vector<QString> pagesUnderBoxes;
    m_dialogs.whileOpen([&] {
        pagesUnderBoxes.push_back(page());
        QDialog box(&form);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        if (pressed && !releaseSent) {
            QTest::mouseRelease(button, Qt::LeftButton);
            releaseSent = true;
        }
    });
    form.show();
    if (button) {
        pressed = true;
        QTest::mousePress(button, Qt::LeftButton);
        if (!releaseSent)
            QTest::mouseRelease(button, Qt::LeftButton);
    }
    // The first frame, or the moment after it, finishes the start.
    for (int waited = 0; waited < 2000 && m_dialogs.shown().size() < boxes.size(); waited += 10)
        QTest::qWait(10);
    m_dialogs.whileOpen(nullptr);

    Boxes shown;
    for (const auto& box : m_dialogs.shown())
        shown.emplace_back(box.kind, box.text);
    EXPECT_EQ(shown, boxes);
    EXPECT_FALSE(button && button->isDown());
    EXPECT_EQ(page(), c.page);
    // The click had reached its handler before the first box opened.
    EXPECT_EQ(pagesUnderBoxes, std::vector<QString>(boxes.size(), page()));
    EXPECT_TRUE(form.isVisible());
    m_form.reset();
}

INSTANTIATE_TEST_SUITE_P(, WizardShellEarlyInput, ::testing::ValuesIn(earlyInputs),
                         ::testing::PrintToStringParamName());

TEST_F(WizardShell, PagesAreSelectedByCaptionWithoutRegardToCase)
{
    TForm1& form = startWithDefaultPackage();
    TabbedNotebook* notebook = form.notebook();
    EXPECT_EQ(notebook->pageCaptions(),
              QStringList({"Sprache", "Einleitung", "Waehlen", "Mehrfachauswahl", "Advanced",
                           "Fertig", "Fehler", "Autoliste", "addoncolor"}));

    notebook->setActivePage("wAEHLEN");
    EXPECT_EQ(page(), "Waehlen");
    EXPECT_FALSE(notebook->page("Waehlen")->isHidden());
    EXPECT_TRUE(notebook->page("Waehlen")->isEnabled());
    EXPECT_TRUE(notebook->page("Sprache")->isHidden());
    EXPECT_FALSE(notebook->page("Sprache")->isEnabled());

    notebook->setActivePage("Nirgendwo");
    EXPECT_EQ(page(), "Waehlen");
    EXPECT_FALSE(notebook->page("Waehlen")->isHidden());
}

struct ExitButton
{
    const char* name;
    const char* button;
    const char* page;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ExitButton& exit, std::ostream* out)
{
    *out << exit.name;
}

class WizardShellExits : public WizardShell, public ::testing::WithParamInterface<ExitButton>
{
};

const ExitButton exitButtons[] = {{"Button1OnSprache", "Button1", "Sprache"},
                                  {"Button6OnEinleitung", "Button6", "Einleitung"},
                                  {"Button9OnWaehlen", "Button9", "Waehlen"},
                                  {"Button19OnAdvanced", "Button19", "Advanced"}};

TEST_P(WizardShellExits, ExitButtonsAskAndCloseOnlyOnYes)
{
    const ExitButton& exit = GetParam();
    TForm1& form = startWithDefaultPackage();
    form.show();
    form.notebook()->setActivePage(exit.page);
    control<QLineEdit>("Edit1")->setText("D:\\Spiele\\Torvane\\");

    m_dialogs.answer({false});
    click(exit.button);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Warning);
    EXPECT_EQ(m_dialogs.shown()[0].text, ExitQuestion);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(page(), exit.page);
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "D:\\Spiele\\Torvane\\");

    m_dialogs.answer({true});
    click(exit.button);
    EXPECT_FALSE(form.isVisible());
    m_dialogs.clear();
}

INSTANTIATE_TEST_SUITE_P(, WizardShellExits, ::testing::ValuesIn(exitButtons),
                         ::testing::PrintToStringParamName());

struct ClosingExit
{
    const char* name;
    const char* button; // empty: the close box
    const char* onPage;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ClosingExit& exit, std::ostream* out)
{
    *out << exit.name;
}

class WizardShellClosingExits : public WizardShell,
                                public ::testing::WithParamInterface<ClosingExit>
{
};

const ClosingExit closingExits[] = {{"Button12OnFertig", "Button12", "Fertig"},
                                    {"Button15OnFehler", "Button15", "Fehler"},
                                    {"TntButton4OnAddoncolor", "TntButton4", "addoncolor"},
                                    {"CloseBoxOnSprache", "", "Sprache"}};

TEST_P(WizardShellClosingExits, ClosingPagesAndCloseBoxCloseWithoutAsking)
{
    const auto& [name, button, onPage] = GetParam();
    TForm1& form = startWithDefaultPackage();
    form.show();
    form.notebook()->setActivePage(onPage);
    if (*button)
        click(button);
    else
        form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(m_dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(, WizardShellClosingExits, ::testing::ValuesIn(closingExits),
                         ::testing::PrintToStringParamName());

// Closing the main window left the folder browser on screen and the program running.
TEST_F(WizardShell, ClosingTheMainWindowClosesTheOtherTwo)
{
    for (const char* exit : {"Button12", ""}) {
        SCOPED_TRACE(exit);
        TForm1& form = startWithDefaultPackage();
        TForm2 browser(form, m_fs->winePrefix(), m_dialogs);
        TForm3 chooser;
        form.setSecondaryWindows(&browser, &chooser);
        form.show();
        browser.show();
        chooser.show();
        form.notebook()->setActivePage("Fertig");
        if (*exit)
            click(exit);
        else
            form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(browser.isVisible());
        EXPECT_FALSE(chooser.isVisible());
        m_form.reset();
    }
}

// The secondary windows are made when first opened, once, and wired to the main window: the
// chooser's OK picks the model, and closing the main window closes them.
TEST_F(WizardShell, SecondaryWindowsAreMadeWhenFirstOpened)
{
    writePackage("cars/b.4ds");
    TForm1& form = startWithDefaultPackage();
    std::unique_ptr<TForm2> browser;
    std::unique_ptr<TForm3> chooser;
    int made = 0;
    form.setSecondaryWindows(
        [&] {
            ++made;
            browser = std::make_unique<TForm2>(form, m_fs->winePrefix(), m_dialogs);
            return browser.get();
        },
        [&] {
            ++made;
            chooser = std::make_unique<TForm3>();
            return chooser.get();
        });
    form.show();
    EXPECT_EQ(made, 0);

    form.notebook()->setActivePage("Waehlen");
    click("Button16");
    click("Button16");
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isVisible());
    for (int i = 0; i < 2; ++i)
        emit control<ClickLabel>("Label6")->clicked();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(made, 2);
    chooser->ComboBox1->setCurrentIndex(1);
    chooser->Button1->click();
    EXPECT_EQ(form.state().ModelChoice, "b.4ds");

    form.close();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_FALSE(chooser->isVisible());
    m_form.reset();
}

// Credits were drawn as markup: "<b>Road</b>ster" in bold and "<Roadster>" not at all.
TEST_F(WizardShell, PackageTextsShowAsPlainText)
{
    writePackage("setup.ini", "<b>Road</b>ster, <i>Anna</i> \xB7 <Ben>, <u>a</u> \xB7 <b.mail>\r\n"
                              "car.4ds\r\n");
    TForm1& form = start();
    TForm3 chooser;
    // Labels take the size of their text when they are first shown.
    form.show();
    click("Button2");
    const std::pair<const char*, const char*> shown[] = {{"Label6", "<b>Road</b>ster"},
                                                         {"Label19", "<i>Anna</i>"},
                                                         {"Label21", "<u>a</u>"},
                                                         {"Label35", "<Ben>"},
                                                         {"Label36", "<b.mail>"}};
    for (const auto& [name, text] : shown) {
        SCOPED_TRACE(name);
        auto* label = control<QLabel>(name);
        EXPECT_EQ(label->text(), text);
        // Drawn as the literal text: the box is as wide as the text's characters.
        QLabel literal;
        literal.setFont(label->font());
        literal.setTextFormat(Qt::PlainText);
        literal.setText(text);
        EXPECT_EQ(label->size(), literal.sizeHint());
    }
    // Every label of the windows, so that no label made later can show markup.
    for (const QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&chooser)}) {
        for (const QLabel* label : window->findChildren<QLabel*>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
}

TEST_F(WizardShell, GradientShowsWhereThereIsNoPicture)
{
    TForm1& form = startWithDefaultPackage();
    const QImage image = form.grab().toImage();
    for (const auto& [x, level] : {std::pair{0, 255}, {1, 255}, {80, 223}, {159, 192}}) {
        for (int y : {0, 170, 339})
            EXPECT_EQ(image.pixelColor(x, y), QColor(level, level, level)) << x << "," << y;
    }
}

TEST_F(WizardShell, CreditsFromTheFirstLine)
{
    writePackage("setup.ini", "Roadster, Anna \xB7 Ben, a.mail \xB7 b.mail\r\ncar.4ds\r\n");
    start();
    EXPECT_EQ(control<QLabel>("Label6")->text(), "Roadster");
    EXPECT_EQ(control<QLabel>("Label19")->text(), "Anna");
    EXPECT_EQ(control<QLabel>("Label21")->text(), "a.mail");
    EXPECT_EQ(control<QLabel>("Label35")->text(), "Ben");
    EXPECT_EQ(control<QLabel>("Label36")->text(), "b.mail");
    for (const char* converterLine : {"Label33", "Label34", "Label35", "Label36"})
        EXPECT_FALSE(control(converterLine)->isHidden()) << converterLine;
    EXPECT_EQ(control("Memo1")->geometry(), QRect(8, 216, 341, 81));

    control<ClickLabel>("Label21")->clicked();
    control<ClickLabel>("Label36")->clicked();
    EXPECT_EQ(m_shell.opened, (std::vector<std::string>{"mailto:a.mail", "mailto:b.mail"}));
}

TEST_F(WizardShell, PlainCreditsShowNoConverter)
{
    writePackage("setup.ini", "Roadster, Anna, a.mail \xB7 b.mail\r\ncar.4ds\r\n");
    TForm1& form = start();
    EXPECT_EQ(control<QLabel>("Label19")->text(), "Anna");
    EXPECT_EQ(control<QLabel>("Label21")->text(), QString::fromUtf8("a.mail · b.mail"));
    EXPECT_TRUE(control("Label33")->isHidden());
    EXPECT_EQ(control("Memo1")->geometry(), QRect(8, 184, 341, 113));
    EXPECT_EQ(page(), "Sprache");
    EXPECT_EQ(form.state().ModelChoice, "");
}

struct UnusableSetup
{
    const char* name;
    const char* setup; // nullptr: no setup.ini at all
    const char* carName;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const UnusableSetup& c, std::ostream* out)
{
    *out << c.name;
}

class WizardShellUnusableSetups : public WizardShell,
                                  public ::testing::WithParamInterface<UnusableSetup>
{
};

const UnusableSetup unusableSetups[] = {
    {"MissingFile", nullptr, "[Auto]"},
    {"EmptyFile", "", "---"},
    {"NoModelLine", "Roadster, Anna, a.mail\r\n\r\ncrash.4ds\r\n", "Roadster"},
    // A file that cannot be read, for root too: nothing throws out of the start-up.
    {"UnreadableFile", "/proc/self/mem", "[Auto]"},
};

TEST_P(WizardShellUnusableSetups, UnusableSetupSelectsTheErrorPage)
{
    const UnusableSetup& c = GetParam();
    const auto setupIni = m_root.path() / "package/setup.ini";
    std::filesystem::remove(setupIni);
    if (c.setup && c.setup[0] == '/')
        std::filesystem::create_symlink(c.setup, setupIni);
    else if (c.setup)
        writePackage("setup.ini", c.setup);
    TForm1& form = start();
    EXPECT_EQ(page(), "Fehler");
    EXPECT_EQ(control<QLabel>("Label6")->text(), c.carName);
    EXPECT_EQ(form.state().ModelChoice, "");
    EXPECT_TRUE(m_dialogs.shown().empty());
    if (!c.setup || c.setup[0] == '/') {
        // Without setup.ini the link still opens the caption it starts with.
        control<ClickLabel>("Label21")->clicked();
        ASSERT_EQ(m_shell.opened.size(), 1u);
        EXPECT_EQ(m_shell.opened[0], "mailto:[E-Mail]");
        m_shell.opened.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(, WizardShellUnusableSetups, ::testing::ValuesIn(unusableSetups),
                         ::testing::PrintToStringParamName());

TEST_F(WizardShell, AnErrorInAHandlerIsShownAndLeavesThePage)
{
    startWithDefaultPackage();
    click("Button2");
    click("Button5");
    control<QComboBox>("ComboBox1")->setCurrentIndex(1);
    // Drive Q has no mapping in the prefix, so the folder cannot be created.
    control<QLineEdit>("Edit1")->setText("Q:\\Spiele\\Torvane\\");
    m_dialogs.answer({true});
    click("Button8");
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown()[1].kind, Kind::Error);
    EXPECT_NE(m_dialogs.shown()[1].text.find("Q:"), std::string::npos) << m_dialogs.shown()[1].text;
    EXPECT_EQ(page(), "Waehlen");
}

} // namespace
