// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "app/ClickLabel.h"
#include "app/TForm3.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Drives the wizard through what a package can offer beside its main model: alternative models,
// colour variants, a side picture and add-on colours. A test writes its package files, then calls
// show(), and afterwards works the controls by object name and compares them with form.state().
// The derived fixtures add rows of cases or the way to the add-on colour page.
class PackageOptions : public WizardFixture
{
protected:
    /// Starts the wizard with the chooser window and shows it, which sets up the picture and
    /// the alternative models.
    TForm1& show(std::string_view setup = DefaultSetup)
    {
        // Written before the form starts, so that it finds this text; a test wanting another one
        // passes it here rather than writing the file itself.
        writePackage("setup.ini", setup);
        TForm1& form = start();
        form.setSecondaryWindows(nullptr, &m_chooser);
        form.show();
        return form;
    }

    QStringList entries(const char* combo) const { return entriesOf(control<QComboBox>(combo)); }
    // Takes the list itself, so that it also serves the chooser's ComboBox1, which tests reach
    // through m_chooser and not by name.
    static QStringList entriesOf(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // isHidden() tells only whether the control itself was hidden. isVisible() would also be false
    // while another page is open, so it could not check controls of a page not yet reached.
    bool shown(const char* name) const { return !control(name)->isHidden(); }

    static std::string bitmap(int width, int height, QColor colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        // The buffer writes into bytes without owning it, so bytes is declared first and outlives
        // it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes.toStdString();
    }

    std::string package(std::string_view relative) const
    {
        return packageDir() + std::string(relative);
    }

    // Belongs to the fixture; the form only gets its address in show(), so tests can look at the
    // window and press its buttons directly.
    TForm3 m_chooser;
};

struct FolderListing
{
    const char* name;
    // Paths inside the package. One with a further folder, like cars/old/c.4ds, makes cars exist
    // without a file directly in it.
    std::vector<const char*> files;
    // A string_view, so that the test's == compares the characters and not two pointers.
    std::string_view list;
    QStringList expected; // empty: the list stays hidden
};

// The row's test name, also where a failure prints the row.
void PrintTo(const FolderListing& c, std::ostream* out)
{
    *out << c.name;
}

class PackageOptionsListings : public PackageOptions,
                               public ::testing::WithParamInterface<FolderListing>
{
};

// The first row writes b.4ds before A.4ds and expects A.4ds first, so the order cannot be that of
// writing. The model list starts with the car name and "(Standard)", the colour list with
// "Standard" alone.
const FolderListing folderListings[] = {
    {"CarsSortedWithoutRegardToCase",
     {"cars/b.4ds", "cars/A.4ds"},
     "ComboBox7",
     {"Roadster (Standard)", "A.4ds", "b.4ds"}},
    {"NoCarsFolder", {}, "ComboBox7", {}},
    {"OnlyASubFolderInCars", {"cars/old/c.4ds"}, "ComboBox7", {}},
    {"OneColourVariant", {"color/body_red.bmp"}, "ComboBox2", {"Standard", "body_red.bmp"}},
    {"NoColorFolder", {}, "ComboBox2", {}},
    {"OnlyASubFolderInColor", {"color/old/body_red.bmp"}, "ComboBox2", {}},
};

// The alternative models over the car name and the colour variants on the choose page come
// from the same folder listing; an empty list stays hidden, and so does the chooser.
TEST_P(PackageOptionsListings, FolderListingsFillTheirLists)
{
    const FolderListing& c = GetParam();
    // Leaves the row's files as the only candidates. It has to run before they are written and
    // before show() writes setup.ini again.
    std::filesystem::remove_all(m_root.path() / "package");
    for (const char* file : c.files)
        writePackage(file);
    TForm1& form = show();
    const bool offered = !c.expected.isEmpty();
    // control() takes a C string, which a string_view does not promise to be; the temporary string
    // lives until the call is done.
    auto* list = control<QComboBox>(std::string(c.list).c_str());
    EXPECT_EQ(!list->isHidden(), offered);
    if (offered) {
        EXPECT_EQ(entriesOf(list), c.expected);
        EXPECT_EQ(list->currentIndex(), 0);
    }
    if (c.list == "ComboBox7") {
        // Filling the list must not choose a model by itself.
        EXPECT_EQ(form.state().ModelChoice, "");
        // Emits the signal directly, because a real click could land on the picture box lying over
        // the label.
        emit control<ClickLabel>("Label6")->clicked();
        EXPECT_EQ(m_chooser.isVisible(), offered);
        m_chooser.hide();
    } else {
        // The count leaves out the "Standard" entry: body_red.bmp gives two entries and a count of
        // 1. A hidden list has no entries at all, so it needs its own 0 instead of -1.
        EXPECT_EQ(form.state().ColorVariantCount, offered ? c.expected.size() - 1 : 0);
        EXPECT_EQ(shown("Label24"), offered);
    }
}

// The names printed by PrintTo become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, PackageOptionsListings, ::testing::ValuesIn(folderListings),
                         ::testing::PrintToStringParamName());

TEST_F(PackageOptions, ChoosingAnAlternativeSetsTheModelAndTypingRestoresTheStandard)
{
    writePackage("cars/b.4ds");
    writePackage("cars/A.4ds");
    TForm1& form = show();
    click("Button2");
    auto* combo = control<QComboBox>("ComboBox7");

    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form.state().ModelChoice, "A.4ds");
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form.state().ModelChoice, "b.4ds");
    // Two steps up, from entry 2 to 0: the standard model is stored as an empty choice, not as its
    // caption.
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(form.state().ModelChoice, "");

    // Typed text chooses no entry, even when it spells one, and adds none.
    QTest::keyClick(combo, Qt::Key_Down);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "b.4ds");
    // The key press before chose A.4ds, so the index of -1 and the empty choice come from the
    // typing and are not left over.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(form.state().ModelChoice, "");
    EXPECT_EQ(combo->count(), 3);
}

// The empty picture box over the car name takes the clicks inside its area; only the part of a
// long name beyond it opens the chooser, whose OK then really chooses a model.
TEST_F(PackageOptions, ChooserOpensOnlyFromTheCarNameBeyondThePictureBox)
{
    writePackage("cars/b.4ds");
    writePackage("cars/A.4ds");
    TForm1& form =
        show("Roadster Deluxe Extra Long Special Edition Cabriolet Turbo Sport Line, Anna, a\r\n"
             "car.4ds\r\n");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    click("Button2");
    QWidget* page = m_form->notebook()->page("Einleitung");
    auto* carName = control<QLabel>("Label6");
    // The label's width depends on the font. If it ended earlier, the clicks at x = 342 would miss
    // it and the test would prove nothing.
    ASSERT_GT(carName->geometry().right(), 345) << "the car name must reach past the picture box";

    const auto clickAt = [&](QPoint pagePoint) {
        // Sent to the window and not to a widget, so that Qt picks the receiver by position, as
        // for a user's click; this is what makes the overlap count.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, page->mapTo(&form, pagePoint));
    };
    // Below the list, the picture box still covers the car name up to its right edge.
    for (const QPoint inside : {QPoint(20, 127), QPoint(336, 127)}) {
        EXPECT_EQ(page->childAt(inside), control<QLabel>("Image1"));
        clickAt(inside);
    }
    clickAt({20, 116});
    EXPECT_FALSE(m_chooser.isVisible());
    ASSERT_EQ(page->childAt(342, 116), carName);
    clickAt({342, 116});
    ASSERT_TRUE(m_chooser.isVisible());
    EXPECT_EQ(entriesOf(m_chooser.ComboBox1),
              QStringList({carName->text() + " (Standard)", "A.4ds", "b.4ds"}));

    // Entry 2 is b.4ds, after the standard and A.4ds. The OK button below takes it over and closes
    // the chooser.
    m_chooser.ComboBox1->setCurrentIndex(2);
    m_chooser.Button1->click();
    EXPECT_FALSE(m_chooser.isVisible());
    EXPECT_EQ(form.state().ModelChoice, "b.4ds");

    // The first entry, or typed text, leaves the model as it is.
    clickAt({342, 116});
    QTest::keyClicks(m_chooser.ComboBox1->lineEdit(), "A.4ds");
    m_chooser.Button1->click();
    // Still the choice of the first OK. In ComboBox7 typed text clears the choice; here it does
    // not.
    EXPECT_EQ(form.state().ModelChoice, "b.4ds");
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// A credit line holding markup once rendered it: bold names and live links.
TEST_F(PackageOptions, PackageTextsAreNeverMarkup)
{
    show("<b>Roadster</b>, <i>Anna</i>, <a href=\"x\">mail</a>\r\ncar.4ds\r\n");
    for (const char* name : {"Label6", "Label19", "Label21"}) {
        SCOPED_TRACE(name);
        // The format is what decides: a label's text() returns the tags unchanged even when it
        // renders them, and Qt's default, AutoText, would detect them.
        EXPECT_EQ(control<QLabel>(name)->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(control<QLabel>("Label6")->text(), "<b>Roadster</b>");
}

struct SidePictureFile
{
    const char* name;
    std::string file;
    QSize shown; // 0 x 0: no picture
    bool error;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const SidePictureFile& c, std::ostream* out)
{
    *out << c.name;
}

class PackageOptionsSidePictures : public PackageOptions,
                                   public ::testing::WithParamInterface<SidePictureFile>
{
public:
    // Public, because the instantiation below calls it from outside the class.
    static std::vector<SidePictureFile> files()
    {
        // A row of 50 pixels takes 150 bytes, padded to 152, so the file has 54 + 60 * 152 = 9174
        // bytes. The cut at half the pixels keeps 54 + 4560 = 4614 of them, with the header whole.
        const std::string whole = bitmap(50, 60, Qt::red);
        return {
            {"SmallPictureAtTheTopLeftCorner", bitmap(100, 50, Qt::red), {100, 50}, false},
            {"LargePictureCutAtTheBox", bitmap(300, 400, Qt::red), {164, 345}, false},
            {"NotABitmap", "PNG? no, just text", {0, 0}, true},
            {"EmptyFile", "", {0, 0}, true},
            // Shown without an error, its missing rows in colours that changed from run to run.
            {"CutTo3000OfIts9174Bytes", whole.substr(0, 3000), {0, 0}, true},
            {"CutAtHalfItsPixels", whole.substr(0, 54 + 60 * 152 / 2), {0, 0}, true},
        };
    }
};

TEST_P(PackageOptionsSidePictures, SidePicture)
{
    const SidePictureFile& c = GetParam();
    const std::string whole = bitmap(50, 60, Qt::red);
    // The cut sizes in files() rest on this layout; with 32-bit pixels the file would have 54 + 60
    // * 200 = 12054 bytes and the cuts would fall elsewhere.
    ASSERT_EQ(whole.size(), 9174u) << "a 24-bit bitmap";
    // Only boxes opened from here on count below.
    m_dialogs.clear();
    writePackage("setup.bmp", c.file);
    writePackage("cars/A.4ds");
    show();
    auto* picture = control<QLabel>("Image2");
    EXPECT_EQ(picture->pixmap().size(), c.shown);
    // The box keeps its size whatever the picture's, so a small picture stays in the corner,
    // unscaled.
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 164, 345));
    EXPECT_EQ(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(picture->hasScaledContents());
    // Has to stop the test on a mismatch, since the first entry is read next.
    ASSERT_EQ(m_dialogs.shown().size(), c.error ? 1u : 0u);
    if (c.error) {
        EXPECT_EQ(m_dialogs.shown()[0].kind, Kind::Error);
        EXPECT_NE(m_dialogs.shown()[0].text.find("setup.bmp"), std::string::npos);
    }
    // A broken picture does not keep the alternative models from being offered.
    EXPECT_TRUE(shown("ComboBox7"));
    EXPECT_EQ(entries("ComboBox7").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(, PackageOptionsSidePictures,
                         ::testing::ValuesIn(PackageOptionsSidePictures::files()),
                         ::testing::PrintToStringParamName());

class AddonColours : public PackageOptions
{
protected:
    // Straight from the choose page to the add-on colour page.
    void enterPage()
    {
        click("Button2");
        click("Button5");
        click("Button8");
        // Ends only this method when it fails, not the calling test; ASSERT_EQ also needs the
        // method to return void.
        ASSERT_EQ(page(), "addoncolor");
    }
};

TEST_F(AddonColours, QuestionsKeepTheirPlacesAndLeaveGaps)
{
    // Five questions for four places: the fifth is dropped though its folder exists. No folder is
    // written for seats.bmp, which makes the gap.
    writePackage("addoncolor.ini", "Dach?, roof.bmp\r\n"
                                   "Sitze?, seats.bmp\r\n"
                                   "<b>Felgen</b>?, rims.bmp\r\n"
                                   "Spiegel?, mirror.bmp\r\n"
                                   "Fuenfte?, fifth.bmp\r\n");
    writePackage("addoncolor/roof.bmp/roof_white.bmp");
    writePackage("addoncolor/roof.bmp/Roof_black.bmp");
    writePackage("addoncolor/rims.bmp/chrome.bmp");
    writePackage("addoncolor/mirror.bmp/red.bmp");
    writePackage("addoncolor/fifth.bmp/x.bmp");
    TForm1& form = show();
    enterPage();

    // The question without a folder keeps its slot in the state, so slot 2 still belongs to the
    // third list.
    EXPECT_EQ(form.state().AddonColorCaption,
              (std::array<std::string, 4>{"Dach?", "Sitze?", "<b>Felgen</b>?", "Spiegel?"}));
    EXPECT_EQ(form.state().AddonColorTarget,
              (std::array<std::string, 4>{"roof.bmp", "seats.bmp", "rims.bmp", "mirror.bmp"}));

    // The places lie 56 apart. The third question stays at 168 and does not move up to the empty
    // 112.
    const struct
    {
        const char* label;
        const char* list;
        int top;
        const char* question; // nullptr: the gap of a missing target folder
        QStringList files;
    } places[] = {
        {"TntLabel2",
         "TntComboBox1",
         56,
         "Dach?",
         {"Standard", "Roof_black.bmp", "roof_white.bmp"}},
        {"TntLabel3", "TntComboBox2", 112, nullptr, {}},
        {"TntLabel4", "TntComboBox3", 168, "<b>Felgen</b>?", {"Standard", "chrome.bmp"}},
        {"TntLabel5", "TntComboBox4", 224, "Spiegel?", {"Standard", "red.bmp"}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.label);
        auto* label = control<QLabel>(p.label);
        auto* list = control<QComboBox>(p.list);
        EXPECT_EQ(label->pos(), QPoint(8, p.top));
        EXPECT_EQ(list->geometry(), QRect(8, p.top + 16, 329, 21));
        EXPECT_EQ(!label->isHidden(), p.question != nullptr);
        EXPECT_EQ(!list->isHidden(), p.question != nullptr);
        if (p.question) {
            EXPECT_EQ(label->text(), p.question);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(entriesOf(list), p.files);
            EXPECT_EQ(list->currentIndex(), 0);
            EXPECT_FALSE(list->isEditable());
        }
    }
}

TEST_F(AddonColours, EachVisitRebuildsTheListsWithStandardChosen)
{
    writePackage("addoncolor.ini", "Dach?, roof.bmp\r\n");
    writePackage("addoncolor/roof.bmp/black.bmp");
    show();
    enterPage();
    auto* list = control<QComboBox>("TntComboBox1");
    // Chooses black.bmp, so that index 0 after the return shows a reset.
    list->setCurrentIndex(1);

    // Added while the wizard runs; it can appear only if the folder is read again on the next
    // visit.
    writePackage("addoncolor/roof.bmp/white.bmp");
    click("TntButton2");
    ASSERT_EQ(page(), "Waehlen");
    click("Button8");
    ASSERT_EQ(page(), "addoncolor");
    // Read through the pointer taken on the first visit: the same control is refilled, not
    // replaced.
    EXPECT_EQ(entriesOf(list), QStringList({"Standard", "black.bmp", "white.bmp"}));
    EXPECT_EQ(list->currentIndex(), 0);
}

} // namespace
