// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <ostream>
#include <string>

namespace {

// Drives the wizard from its language page to the page "Einleitung" and checks which lines of the
// package's readme.txt appear in Memo1. Each test writes the readme into the temporary package,
// starts the window, picks a language and clicks Button2. The parameterized cases cover a single
// press on different readmes. The other tests cover repeated presses, a cleared language name and
// the memo's look in a window that is really on screen.
class ReadmeViewer : public WizardFixture
{
protected:
    QPlainTextEdit* memo() const { return control<QPlainTextEdit>("Memo1"); }
    QStringList lines() const
    {
        // Splitting an empty string would give a list with one empty entry, so an empty memo is
        // turned into an empty list to match the rows that expect {}.
        const QString text = memo()->toPlainText();
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    // Leaves the language page forwards in a language, and comes back.
    void pressNext(const char* languageButton = "RadioButton1")
    {
        // The wizard must already be on "Einleitung": buttons on an inactive page are disabled,
        // and click() does nothing on a disabled button.
        click("Button4");
        control<QRadioButton>(languageButton)->setChecked(true);
        click("Button2");
        ASSERT_EQ(page(), "Einleitung");
    }
};

struct ReadmeCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* readme; // nullptr: no readme.txt
    const char* language;
    bool visible;
    QStringList expected;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ReadmeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadmeViewerCases : public ReadmeViewer, public ::testing::WithParamInterface<ReadmeCase>
{
};

// The rows pin the lookup: numbers count up to 100 and are written without leading zeros, so of
// 101, 01 and 100 only "z" appears, and a gap such as the missing 2 does not end the list. A
// readme lacking the language's section still shows the memo, but empty.
const ReadmeCase readmes[] = {
    {"NoReadme", nullptr, "RadioButton1", false, {}},
    {"FrenchInForceNoFrenchSection",
     "[deutsch]\n1=Hallo\n[english]\n1=Hello\n",
     "RadioButton6",
     true,
     {}},
    {"InNumberOrderNotFileOrder",
     "[english]\n2=two\n1=one\n3=three\n",
     "RadioButton2",
     true,
     {"one", "two", "three"}},
    {"AMissingNumber", "[cesky]\n1=jedna\n3=tri\n", "RadioButton3", true, {"jedna", "tri"}},
    {"Numbers101And01NeverShown", "[deutsch]\n101=x\n01=y\n100=z\n", "RadioButton1", true, {"z"}},
    {"EmptyValuesLeaveNoBlankLine",
     "[deutsch]\n4=a\n5=\n6=   \n7=b\n",
     "RadioButton1",
     true,
     {"a", "b"}},
    {"MarkupShownAsItStands",
     "[deutsch]\n1=<b>fett</b> &amp;\n",
     "RadioButton1",
     true,
     {"<b>fett</b> &amp;"}},
};

TEST_P(ReadmeViewerCases, ShowsTheNumberedLinesOfTheLanguageInForce)
{
    const ReadmeCase& c = GetParam();
    std::filesystem::remove_all(m_root.path() / "package");
    if (c.readme)
        writePackage("readme.txt", c.readme);
    startWithDefaultPackage();
    control<QRadioButton>(c.language)->setChecked(true);
    click("Button2");
    EXPECT_EQ(page(), "Einleitung");
    // The window is never shown here, so isVisible() would be false in every row; isHidden()
    // reports the memo's own state.
    EXPECT_EQ(!memo()->isHidden(), c.visible);
    EXPECT_EQ(lines(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, ReadmeViewerCases, ::testing::ValuesIn(readmes),
                         ::testing::PrintToStringParamName());

TEST_F(ReadmeViewer, EveryPressRebuildsTheLinesAndARemovedReadmeLeavesThem)
{
    writePackage("readme.txt", "[deutsch]\n1=eins\n2=zwei\n[english]\n1=one\n");
    startWithDefaultPackage();
    click("Button2");
    pressNext();
    // This is the second press in German; lines appended instead of replaced would give four
    // entries.
    EXPECT_EQ(lines(), QStringList({"eins", "zwei"}));
    pressNext("RadioButton2");
    EXPECT_EQ(lines(), QStringList({"one"}));

    std::filesystem::remove(m_root.path() / "package/readme.txt");
    // The language goes back to German, yet the English line stays, which shows that the press
    // left the old text alone.
    pressNext("RadioButton1");
    EXPECT_FALSE(memo()->isHidden());
    EXPECT_EQ(lines(), QStringList({"one"}));
}

TEST_F(ReadmeViewer, AnEmptyLanguageNameReadsGerman)
{
    writePackage("readme.txt", "[deutsch]\n1=eins\n");
    TForm1& form = startWithDefaultPackage();
    // Cleared after the start, because start-up itself sets the name to "deutsch".
    form.state().LanguageName.clear();
    click("Button2");
    EXPECT_EQ(form.state().LanguageName, "deutsch");
    EXPECT_EQ(lines(), QStringList({"eins"}));
}

TEST_F(ReadmeViewer, ReadOnlyWrappedAndOpenedAtTheTop)
{
    std::string readme = "[deutsch]\n1=" + std::string(600, 'x') + "\n";
    for (int n = 2; n <= 100; ++n)
        readme += std::to_string(n) + "=Zeile " + std::to_string(n) + "\n";
    writePackage("readme.txt", readme);
    TForm1& form = startWithDefaultPackage();
    form.show();
    // The scroll bar's range depends on a real layout, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    click("Button2");
    pressNext();
    QApplication::processEvents();

    EXPECT_TRUE(memo()->isVisible());
    EXPECT_TRUE(memo()->isReadOnly());
    EXPECT_EQ(memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Wrapping does not add to this count, since toPlainText() breaks only at the text's own line
    // ends.
    EXPECT_EQ(lines().size(), 100);
    EXPECT_GT(memo()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo()->verticalScrollBar()->value(), 0);
}

} // namespace
