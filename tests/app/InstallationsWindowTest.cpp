// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/InstallationsWindow.h"
#include "app/TForm3.h"
#include "CarPackage.h"
#include "catalogue/Catalogue.h"
#include "FolderTree.h"
#include "job/InstallChoices.h"
#include "job/InstallJob.h"
#include "lang/UndoWindowTexts.h"
#include "records/CarListFormat.h"
#include "staging/GameFolderLock.h"
#include "staging/InstallProgress.h"
#include "undo/UndoJob.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <map>
#include <utility>

using Kind = testsupport::ScriptedDialogs::Kind;
using ::testing::HasSubstr;

namespace {

// The path box's text at start, with no registry entry to preset it otherwise.
constexpr const char* Game = "prefix/drive_c/Program Files/Torvane";
constexpr const char* GameFolder = "C:\\Program Files\\Torvane\\";

class InstallationsWindowTest : public WizardFixture
{
protected:
    InstallationsWindowTest() : m_installer(m_root.path() / "prefix", m_root.path())
    {
        writePackage("setup.ini", DefaultSetup);
        for (const int car : {1, 2, 3, 4, 5})
            m_root.write(std::string(Game) + "/models/" + entry(car).PrimaryModel,
                         "stock model " + std::to_string(car));
        m_root.write(std::string(Game) + "/maps/body.bmp", "stock body");
    }

    static catalogue::CatalogEntry entry(int row) { return catalogue::entryOfRow(row); }

    // An installation as the wizard runs it, of a package whose model and texture hold
    // `content`, over the given cars (several: the multiple selection).
    void install(const std::string& content, const std::vector<int>& cars = {1})
    {
        writePackage("models/car.4ds", "model " + content);
        writePackage("maps/body.bmp", "body " + content);
        // The default package: no crash model.
        testsupport::CarPackage package;
        package.CrashModel = {};
        job::InstallJobInput input;
        input.MultipleMode = cars.size() > 1;
        input.Install = package.input(packageDir(), GameFolder,
                                      input.MultipleMode ? job::carsToReplace(cars, {})
                                                         : std::vector{entry(cars.back())});
        for (const int car : cars)
            input.Cars.push_back({car, "Stored name " + std::to_string(car)});
        input.ModCarName = "Roadster " + content;
        const auto result = job::InstallJob(m_installer).run(input);
        ASSERT_TRUE(result.ok()) << result.failure().text();
    }

    // Every file and folder under the game folder, with its content.
    testsupport::FolderTree gameFiles() const { return testsupport::treeOf(m_root.path() / Game); }

    ClickLabel* link() const { return control<ClickLabel>("UndoLink"); }

    // Opens the window from the link, as the player does.
    InstallationsWindow* openWindow()
    {
        QTest::mouseClick(link(), Qt::LeftButton);
        auto* window = m_form->findChild<InstallationsWindow*>();
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The window's rows: each column's text, tab-separated.
    static QStringList rows(const InstallationsWindow& window)
    {
        QStringList shown;
        const QTreeWidget* list = window.InstallationList;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int column = 0; column < list->columnCount(); ++column)
                columns << list->topLevelItem(i)->text(column);
            shown << columns.join('\t');
        }
        return shown;
    }

    // Selects the row of installation `number` and clicks Undo.
    static void undo(InstallationsWindow& window, int number)
    {
        const QTreeWidget* list = window.InstallationList;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            item->setSelected(item->text(0) == QString::number(number));
        }
        window.UndoButton->click();
    }

    // The car list file's rows by their captions, and what ListView1 shows.
    std::vector<std::string> listedOnDisk() const
    {
        const std::string file = std::string(Game) + "/carchanger/cars/carlist.sav";
        std::vector<std::string> captions;
        if (m_root.exists(file)) {
            for (const auto& row : records::decodeCarList(m_root.read(file)).Rows)
                captions.push_back(row.Caption);
        }
        return captions;
    }
    std::vector<std::string> listedInWizard() const
    {
        const auto* view = control<QTreeWidget>("ListView1");
        std::vector<std::string> captions;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            captions.push_back(view->topLevelItem(i)->text(0).toStdString());
        return captions;
    }

    std::vector<testsupport::ScriptedDialogs::Shown> shownOf(Kind kind) const
    {
        std::vector<testsupport::ScriptedDialogs::Shown> shown;
        for (const auto& dialog : m_dialogs.shown()) {
            if (dialog.kind == kind)
                shown.push_back(dialog);
        }
        return shown;
    }

    platform::FileSystem m_installer;
};

} // namespace

// Without a record the language page looks as ever; with one the link is there, in the
// language in force, and it goes and comes with the folder in the path box.
TEST_F(InstallationsWindowTest, TheLinkShowsOnlyWhileThePathBoxNamesAFolderWithRecords)
{
    start();
    EXPECT_FALSE(link()->isVisibleTo(link()->parentWidget()));
    install("one");

    start();
    EXPECT_TRUE(link()->isVisibleTo(link()->parentWidget()));
    EXPECT_EQ(link()->text(), "Frühere Installation &rückgängig machen …");
    click("RadioButton3");
    EXPECT_EQ(link()->text(), "&Vrátit zpet drívejsí instalaci …");
    control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
    EXPECT_FALSE(link()->isVisibleTo(link()->parentWidget()));
    control<QLineEdit>("Edit1")->setText(GameFolder);
    EXPECT_TRUE(link()->isVisibleTo(link()->parentWidget()));
}

// The list is newest first: number, date, the cars replaced named from the catalogue in the
// wizard's language (a count past three), and the files each run wrote.
TEST_F(InstallationsWindowTest, TheWindowListsTheInstallationsNewestFirstInTheWizardsLanguage)
{
    install("one");
    install("two", {1, 2, 3, 4});
    start();
    click("RadioButton2");
    InstallationsWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "Car Installer 1.3");
    EXPECT_EQ(window->InstallationList->headerItem()->text(0), "No.");
    EXPECT_EQ(window->InstallationList->headerItem()->text(2), "New car");
    EXPECT_EQ(window->UndoButton->text(), "Undo");
    EXPECT_EQ(window->UndoneLine->text(), "");

    const QStringList shown = rows(*window);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("2\t"));
    EXPECT_THAT(shown[0].toStdString(), HasSubstr("\tRoadster two\t4 cars\t"));
    const QString english =
        fromAnsi(catalogue::displayNames(catalogue::DisplayLanguage::English)[1]);
    EXPECT_TRUE(shown[1].startsWith("1\t")) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains("\t" + english + "\t")) << shown[1].toStdString();
    EXPECT_FALSE(shown[1].contains("Stored name"));
    // A date as the desktop's clock reads it, the mod's car name, and the run's model, texture,
    // texture list and car list.
    EXPECT_TRUE(QRegularExpression(R"(^1\t\d{4}-\d\d-\d\d \d\d:\d\d\tRoadster one\t.*\t\d+$)")
                    .match(shown[1])
                    .hasMatch())
        << shown[1].toStdString();
    EXPECT_TRUE(window->InstallationList->topLevelItem(0)->isSelected());

    // Closed, it is gone: the next click on the link makes a window of the folder as it is then.
    window->CloseButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_form->findChild<InstallationsWindow*>(), nullptr);
}

// The selected installation and every newer one are undone, byte for byte, after one
// question; the older ones stay. Afterwards the wizard's car list is the one on disk, the
// window's list is the one on disk, and the link goes with the last record; the page and the
// language stay.
TEST_F(InstallationsWindowTest, UndoingAnInstallationUndoesItAndEveryNewerOne)
{
    const auto stock = gameFiles();
    install("one");
    const auto afterFirst = gameFiles();
    install("two");
    const struct
    {
        const char* name;
        int undone;
        std::map<std::string, std::string> after;
        QStringList left;
        int putBack;
        int removed;
        const char* line;
    } cases[] = {
        // The second run wrote over what the first one wrote: everything gets that back.
        {"the newest",
         2,
         afterFirst,
         {"1"},
         5,
         0,
         "Installation 2 rückgängig gemacht: 5 Dateien haben ihren früheren Inhalt zurück."},
        // Both runs: the stock model and texture come back; the car list, the texture list and
        // the second model file were not there before.
        {"the older",
         1,
         stock,
         {},
         2,
         3,
         "Installationen 1 bis 2 rückgängig gemacht: 2 Dateien haben ihren früheren Inhalt "
         "zurück, 3 wurden entfernt."},
    };
    const auto installed = gameFiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (gameFiles() != installed) {
            std::filesystem::remove_all(m_root.path() / Game);
            for (const auto& [relative, content] : stock)
                if (content != "<folder>")
                    m_root.write(std::string(Game) + "/" + relative, content);
            install("one");
            install("two");
        }
        m_dialogs.clear();
        start();
        InstallationsWindow* window = openWindow();
        ASSERT_NE(window, nullptr);
        m_dialogs.answer({true});

        undo(*window, c.undone);

        const auto questions = shownOf(Kind::Warning);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text,
                  lang::undoQuestionText(lang::Language::German, c.undone, c.putBack, c.removed));
        EXPECT_TRUE(shownOf(Kind::Error).empty()) << shownOf(Kind::Error).front().text;
        EXPECT_EQ(gameFiles(), c.after);
        // The count of removed files is what left the game folder.
        int gone = 0;
        for (const auto& [relative, content] : installed)
            gone += content != "<folder>" && !relative.starts_with("carchanger/undo") &&
                    !c.after.contains(relative);
        EXPECT_EQ(gone, c.removed);
        EXPECT_EQ(window->UndoneLine->text().toStdString(), c.line);
        QStringList numbers;
        for (const QString& row : rows(*window))
            numbers << row.section('\t', 0, 0);
        EXPECT_EQ(numbers, c.left);
        EXPECT_EQ(listedInWizard(), listedOnDisk());
        EXPECT_EQ(link()->isVisibleTo(link()->parentWidget()), !c.left.isEmpty());
        EXPECT_EQ(page(), "Sprache");
        EXPECT_EQ(m_form->state().LanguageName, "deutsch");
        EXPECT_FALSE(m_form->running());
    }
}

// A file changed since its installation is listed in a second question: No leaves everything
// as it is, Yes undoes it too. No to the first question asks nothing more.
TEST_F(InstallationsWindowTest, AChangedFileIsListedAndUndoneOnlyAfterTheSecondQuestion)
{
    const auto stock = gameFiles();
    install("one");
    m_root.write(std::string(Game) + "/maps/body.bmp", "painted by the player");
    const auto changed = gameFiles();
    start();
    click("RadioButton2");
    InstallationsWindow* window = openWindow();
    ASSERT_NE(window, nullptr);

    const struct
    {
        std::initializer_list<bool> answers;
        std::size_t questions;
        bool undone;
    } cases[] = {{{false}, 1, false}, {{true, false}, 2, false}, {{true, true}, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions + c.undone);
        m_dialogs.clear();
        m_dialogs.answer(c.answers);
        undo(*window, 1);
        const auto questions = shownOf(Kind::Warning);
        ASSERT_EQ(questions.size(), c.questions);
        if (c.questions == 2) {
            EXPECT_EQ(questions[1].text, "These files were changed since the installation:\n"
                                         "maps\\body.bmp\n\nUndo anyway?");
        }
        EXPECT_EQ(gameFiles(), c.undone ? stock : changed);
        EXPECT_EQ(rows(*window).size(), c.undone ? 0 : 1);
    }
}

// A damaged record, or the game folder held by another run, shows its message; nothing is
// changed, also not the newer installation that was in order.
TEST_F(InstallationsWindowTest, ADamagedRecordOrABusyGameFolderShowsItsMessageAndChangesNothing)
{
    install("one");
    install("two");
    const std::string record = std::string(Game) + "/carchanger/undo/1/";
    std::string kept;
    for (const auto& file : std::filesystem::directory_iterator(m_root.path() / record)) {
        if (file.path().filename() != "manifest")
            kept = file.path().filename().string();
    }
    ASSERT_FALSE(kept.empty());
    start();
    InstallationsWindow* window = openWindow();
    ASSERT_NE(window, nullptr);

    const struct
    {
        const char* name;
        bool damage;
        std::string message;
    } cases[] = {
        {"a kept copy changed", true,
         std::string("Die Aufzeichnung der Installation 1 ist besch\xE4"
                     "digt; sie kann nicht r\xFC"
                     "ckg\xE4"
                     "ngig gemacht werden:\nthe kept copy")},
        {"another run at work", false, lang::undoTexts(lang::Language::German)[lang::UndoTextBusy]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string original = m_root.read(record + kept);
        std::optional<platform::Result<staging::GameFolderLock>> lock;
        if (c.damage)
            m_root.write(record + kept, "not what was kept");
        else
            lock.emplace(staging::GameFolderLock::take(m_root.path() / Game));
        const auto before = gameFiles();
        m_dialogs.clear();
        m_dialogs.answer({true, true});

        undo(*window, 1);

        const auto errors = shownOf(Kind::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0].text, HasSubstr(c.message));
        EXPECT_TRUE(shownOf(Kind::Warning).empty());
        EXPECT_EQ(gameFiles(), before);
        EXPECT_EQ(rows(*window).size(), 2);
        m_root.write(record + kept, original);
    }
}

namespace {

// Told of the undo's progress, it tries what a player might meanwhile: close the installations
// window and the wizard, and start a second undo.
class MeddlingProgress final : public staging::InstallProgress
{
public:
    MeddlingProgress(TForm1& form, std::vector<std::string>& told, bool& stayed)
        : m_form(form), m_told(told), m_stayed(stayed)
    {
    }
    void copying(std::string_view target, std::uint64_t, std::uint64_t) override
    {
        m_told.emplace_back(target);
        auto* window = m_form.findChild<InstallationsWindow*>();
        window->close();
        window->reject();
        m_form.close();
        window->UndoButton->click();
        m_stayed = m_stayed && window->isVisible() && m_form.isVisible();
    }
    // The last report of a run that ended before the next tick of the window's timer.
    void flushing() override { copying("(flushing)", 0, 0); }

private:
    TForm1& m_form;
    std::vector<std::string>& m_told;
    bool& m_stayed;
};

} // namespace

// The undo runs off the window's thread with the installation's progress: it is told of the
// files put back, and neither the installations window nor the wizard closes under it, nor does
// a second undo start.
TEST_F(InstallationsWindowTest, TheUndoShowsItsProgressAndNothingClosesOrStartsAgainMeanwhile)
{
    const auto stock = gameFiles();
    install("one");
    TForm1& form = start();
    form.show();
    std::vector<std::string> told;
    bool stayed = true;
    form.setProgressFactory([&] { return std::make_unique<MeddlingProgress>(form, told, stayed); });
    InstallationsWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    m_dialogs.answer({true, true});

    undo(*window, 1);

    EXPECT_FALSE(told.empty());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(shownOf(Kind::Warning).size(), 1u);
    EXPECT_EQ(gameFiles(), stock);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(form.running());
}

// Tries the model chooser once while the undo goes on, with the keys and the mouse.
class ChooserMeanwhile final : public staging::InstallProgress
{
public:
    ChooserMeanwhile(TForm3& chooser, bool& tried) : m_chooser(chooser), m_tried(tried) {}
    void copying(std::string_view, std::uint64_t, std::uint64_t) override
    {
        if (std::exchange(m_tried, true))
            return;
        QTest::keyClick(m_chooser.ComboBox1, Qt::Key_Down);
        QTest::mouseClick(m_chooser.Button1, Qt::LeftButton);
    }
    void flushing() override { copying({}, 0, 0); }

private:
    TForm3& m_chooser;
    bool& m_tried;
};

// An undo holds every window as an installation does: the model chooser left open beside the
// wizard takes no input until it has ended.
TEST_F(InstallationsWindowTest, TheModelChooserTakesNoInputWhileTheUndoGoesOn)
{
    install("one");
    writePackage("cars/b.4ds", "ALTERNATIVE");
    TForm3 chooser;
    TForm1& form = start();
    form.setSecondaryWindows(static_cast<TForm2*>(nullptr), &chooser);
    form.show();
    emit control<ClickLabel>("Label6")->clicked();
    ASSERT_TRUE(chooser.isVisible());
    InstallationsWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    m_dialogs.answer({true, true});
    bool tried = false;
    form.setProgressFactory([&] { return std::make_unique<ChooserMeanwhile>(chooser, tried); });

    undo(*window, 1);

    EXPECT_TRUE(tried);
    EXPECT_EQ(chooser.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.state().ModelChoice, "");
    EXPECT_TRUE(chooser.isVisible());
}

// The link is the last stop of the language page's tab cycle while it shows; Space, Enter or
// its accelerator opens the window, in every language, and no other control of the page has
// that accelerator.
TEST_F(InstallationsWindowTest, TheLinkIsReachedByTheKeyboardInEveryLanguage)
{
    install("one");
    TForm1& form = start();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto closeWindow = [this] {
        auto* window = m_form->findChild<InstallationsWindow*>();
        ASSERT_NE(window, nullptr);
        window->CloseButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(m_form->findChild<InstallationsWindow*>(), nullptr);
    };

    for (const char* language : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton6"}) {
        SCOPED_TRACE(language);
        click(language);
        auto* first = control<QRadioButton>(language);
        first->setFocus();
        QStringList cycle;
        for (int i = 0; i < 12 && (cycle.isEmpty() || form.focusWidget() != first); ++i) {
            cycle << form.focusWidget()->objectName();
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(cycle, QStringList({language, "Button2", "Button1", "UndoLink"}));

        std::map<QKeySequence, QString> accelerators;
        for (QWidget* widget : link()->parentWidget()->findChildren<QWidget*>()) {
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
                text = label->text();
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (widget->isVisible() && !key.isEmpty()) {
                EXPECT_TRUE(accelerators.emplace(key, widget->objectName()).second)
                    << key.toString().toStdString() << " twice";
            }
        }
        const QKeySequence accelerator = QKeySequence::mnemonic(link()->text());
        ASSERT_FALSE(accelerator.isEmpty());
        EXPECT_EQ(accelerators[accelerator], "UndoLink");

        QTest::keySequence(&form, accelerator);
        closeWindow();
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            link()->setFocus();
            QTest::keyClick(link(), key);
            closeWindow();
        }
    }
    // Without records the link is out of the cycle.
    control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
    ASSERT_FALSE(link()->isVisible());
    control<QRadioButton>("RadioButton1")->setFocus();
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget()->objectName(), "RadioButton1");
}

// The list is read again whenever the window is shown or activated: installations that another
// program made or undid meanwhile appear or go, and the chosen one stays chosen while it is
// there. One undone elsewhere before the click is said to be gone, in the wizard's language.
TEST_F(InstallationsWindowTest, TheListIsReadAgainWhenTheWindowIsShownOrActivated)
{
    install("one");
    install("two");
    start();
    InstallationsWindow* window = openWindow();
    ASSERT_NE(window, nullptr);
    const auto numbers = [window] {
        QStringList shown;
        for (const QString& row : rows(*window))
            shown << row.section('\t', 0, 0);
        return shown;
    };
    const auto chosen = [window] {
        const auto selected = window->InstallationList->selectedItems();
        return selected.isEmpty() ? QString() : selected.front()->text(0);
    };
    ASSERT_EQ(numbers(), QStringList({"2", "1"}));
    window->InstallationList->setCurrentItem(window->InstallationList->topLevelItem(1));

    install("three");
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activated);
    EXPECT_EQ(numbers(), QStringList({"3", "2", "1"}));
    EXPECT_EQ(chosen(), "1");
    EXPECT_THAT(rows(*window)[0].toStdString(), HasSubstr("\tRoadster three\t"));

    // Another program's undo, with a file system and a lock of its own.
    const auto undoElsewhere = [this](int from) {
        platform::FileSystem other = m_installer;
        undo::UndoJob job(other, GameFolder);
        ASSERT_TRUE(job.plan(from).ok());
        ASSERT_TRUE(job.run(false).ok());
    };
    undoElsewhere(2);
    window->hide();
    window->show();
    EXPECT_EQ(numbers(), QStringList({"1"}));
    EXPECT_EQ(chosen(), "1");

    // Undone elsewhere while the window was not looked at again.
    undoElsewhere(1);
    m_dialogs.clear();
    window->UndoButton->click();
    const auto errors = shownOf(Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Die Installation 1 gibt es nicht mehr.");
    EXPECT_TRUE(shownOf(Kind::Warning).empty());
    EXPECT_TRUE(numbers().isEmpty());
}
