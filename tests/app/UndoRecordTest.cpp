// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "catalogue/Catalogue.h"
#include "cli/CommandLine.h"
#include "FolderTree.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gmock/gmock.h>

#include <map>
#include <sstream>

using ::testing::HasSubstr;

namespace {

class UndoRecord : public WizardFixture
{
protected:
    static constexpr const char* Game = "prefix/drive_c/Torvane";

    // Every file and folder under the game folder, with its content.
    testsupport::FolderTree gameFiles() const { return testsupport::treeOf(m_root.path() / Game); }

    int command(const std::vector<std::string>& arguments)
    {
        // The streams are reused, so text from an earlier command is dropped and each check sees
        // one command's output.
        m_out.str({});
        m_err.str({});
        std::vector<std::string> withGame = arguments;
        withGame.push_back("--game=" + (m_root.path() / Game).string());
        return cli::runCommandLine(withGame, {*m_fs, m_out, m_err, {}});
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

} // namespace

// The wizard's run, single car or several with a make header among them, is undone to the
// last byte, the car list that the wizard loaded and saved included.
TEST_F(UndoRecord, TheWizardsInstallationIsUndoneByteForByte)
{
    // Empty rows leave the list untouched and install the car chosen in ComboBox1. In the second
    // case row 0 is the make header, which must not be recorded as a car, hence the later check
    // that "(0)" is absent.
    const struct
    {
        const char* name;
        std::vector<int> rows;
        const char* history;
    } cases[] = {
        {"one car", {}, " (1)  "},
        {"several cars and a header", {0, 5, 12}, " (5), "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty game folder, so nothing from the previous one enters its
        // snapshot.
        std::filesystem::remove_all(m_root.path() / Game);
        writePackage("models/car.4ds", "MODEL");
        writePackage("maps/body.bmp", "BODY");
        // These are the car rows the cases use. Each stock model has its own content, so a file
        // restored under the wrong name would show up in the comparison.
        for (const int row : {1, 5, 12}) {
            catalogue::CatalogLookup lookup;
            lookup.SelectedIndex = row;
            lookup.selectCatalogEntry();
            m_root.write(std::string(Game) + "/models/" + lookup.CurrentEntry.PrimaryModel,
                         "stock " + std::to_string(row));
        }
        m_root.write(std::string(Game) + "/maps/body.bmp", "stock body");
        m_root.write(std::string(Game) + "/carchanger/cars/carlist.sav",
                     std::string("LVF\x01\x00\x02\x00\x00\x00\x00\x00\x03\x00Old\x03\x00Car"
                                 "\x01\x00"
                                 "5",
                                 21));
        // Taken before the window starts, so changes made during start-up must be undone too.
        const auto before = gameFiles();
        startWithDefaultPackage();
        m_form->notebook()->setActivePage("Waehlen");
        control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
        auto* car = control<QComboBox>("ComboBox1");
        car->setCurrentIndex(1);
        // Qt sends activated only for a user's choice, not for setCurrentIndex(), so the test
        // sends it itself.
        emit car->activated(1);
        for (const int row : c.rows)
            control<QListWidget>("ListBox2")->item(row)->setSelected(true);

        click("Button8");
        ASSERT_EQ(page(), "Fertig");
        // Without this, an installation that wrote nothing would pass the final comparison.
        ASSERT_NE(gameFiles(), before);

        ASSERT_EQ(command({"--history"}), 0) << m_err.str();
        EXPECT_THAT(m_out.str(), HasSubstr("Roadster  replaces "));
        EXPECT_THAT(m_out.str(), HasSubstr(c.history));
        EXPECT_THAT(m_out.str(), ::testing::Not(HasSubstr("(0)")));
        // A single undo has to take back all the cars of the run.
        EXPECT_EQ(command({"--undo"}), 0) << m_err.str();
        EXPECT_EQ(gameFiles(), before);
    }
}
