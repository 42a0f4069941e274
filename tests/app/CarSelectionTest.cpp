// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include "app/WidgetState.h"

namespace {

// Checks how choosing a car in ComboBox1 or ListBox2 changes the looked-up catalogue entry, the
// offer of a backup and the state of the other control. The tests drive the real widgets, then
// read the form's state or the widgets back.
class CarSelection : public WizardFixture
{
protected:
    // Emits activated by hand, because Qt sends it only for a choice made by the user and
    // setCurrentIndex alone would not count as one.
    void choose(int row)
    {
        auto* cars = control<QComboBox>("ComboBox1");
        cars->setCurrentIndex(row);
        emit cars->activated(row);
    }
    // True only with both radio buttons enabled; one disabled button is enough for false.
    bool backupOffered() const
    {
        return isOwnEnabled(control("RadioButton4")) && isOwnEnabled(control("RadioButton5"));
    }
};

TEST_F(CarSelection, BackupIsOfferedOnlyWhenTheGameHasTheModel)
{
    // Upper case on disk, as a game copied from a CD may have it.
    m_root.write("prefix/drive_c/Torvane/MODELS/FordTCO00.4DS", "stock");
    TForm1& form = startWithDefaultPackage();
    control<QLineEdit>("Edit1")->setText("C:\\Torvane\\");
    auto* yes = control<QRadioButton>("RadioButton4");
    auto* no = control<QRadioButton>("RadioButton5");

    choose(1);
    // The entry has the name in lower case while the file on disk is FordTCO00.4DS, so the search
    // for the model must ignore case.
    EXPECT_EQ(form.state().Catalog.CurrentEntry.PrimaryModel, "fordtco00.4ds");
    EXPECT_TRUE(backupOffered());
    EXPECT_TRUE(no->isChecked());

    // Without this, "no" would still be checked from before and the next car could not show that
    // the choice falls back to it.
    yes->setChecked(true);
    choose(2); // fordtco01.4ds is not in the game
    EXPECT_FALSE(backupOffered());
    EXPECT_TRUE(no->isChecked());

    choose(31); // a separator empties the entry
    EXPECT_EQ(form.state().Catalog.CurrentEntry, catalogue::CatalogEntry{});
    EXPECT_FALSE(backupOffered());
}

TEST_F(CarSelection, MultipleSelectionTakesTheChosenCarAlongAndLocksTheComboBox)
{
    startWithDefaultPackage();
    auto* list = control<QListWidget>("ListBox2");
    auto* cars = control<QComboBox>("ComboBox1");
    m_form->notebook()->setActivePage("Waehlen");
    list->item(5)->setSelected(true);
    // Row 5 is selected in the list and row 40 only in the combo box, so finding both selected
    // shows that opening the page added the second.
    choose(40);

    click("BitBtn1");
    EXPECT_EQ(page(), "Mehrfachauswahl");
    EXPECT_TRUE(list->item(5)->isSelected());
    EXPECT_TRUE(list->item(40)->isSelected());

    // Button20 leaves the page without locking the combo box, although rows are selected; Button21
    // below locks it.
    click("Button20");
    EXPECT_EQ(page(), "Waehlen");
    EXPECT_TRUE(isOwnEnabled(cars));

    click("BitBtn1");
    click("Button21");
    EXPECT_FALSE(isOwnEnabled(cars));

    // With the combo box locked the arrow only opens the page.
    list->clearSelection();
    click("BitBtn1");
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Leaving by the same button with nothing selected unlocks the combo box again.
    click("Button21");
    EXPECT_TRUE(isOwnEnabled(cars));
}

// Qt's multiple selection toggled every row that the pointer passed over with the button held.
TEST_F(CarSelection, ListRowsToggleOnlyByClick)
{
    TForm1& form = startWithDefaultPackage();
    // The form must be shown with the list's page active, so that the rows have real positions to
    // click on.
    form.show();
    form.notebook()->setActivePage("Mehrfachauswahl");
    auto* list = control<QListWidget>("ListBox2");
    QWidget* view = list->viewport();
    const auto at = [list](int row) { return list->visualItemRect(list->item(row)).center(); };
    const auto selected = [list] {
        std::vector<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
            rows.push_back(index.row());
        // Qt promises no order for the selected indexes, so they are sorted before comparing.
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const auto drag = [&](int from, int to) {
        QTest::mousePress(view, Qt::LeftButton, {}, at(from));
        for (int row = from; row != to;) {
            row += from < to ? 1 : -1;
            // The event names no button as its cause but the left one as held, which is how Qt
            // reports a drag. One is sent for each row: drag(2, 6) passes 3, 4, 5 and 6.
            QMouseEvent move(QEvent::MouseMove, at(row), view->mapToGlobal(at(row)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(to));
    };

    drag(2, 6);
    EXPECT_EQ(selected(), std::vector<int>({2}));
    QTest::mouseClick(view, Qt::LeftButton, {}, at(5));
    EXPECT_EQ(selected(), std::vector<int>({2, 5}));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(8));
    // Shift adds just row 8; a range selection would have taken 6 and 7 too.
    EXPECT_EQ(selected(), std::vector<int>({2, 5, 8}));
    QTest::mouseClick(view, Qt::LeftButton, {}, at(2));
    EXPECT_EQ(selected(), std::vector<int>({5, 8}));
    drag(5, 1);
    // The press takes row 5 out, and rows 4 to 1, passed on the way up, stay unselected.
    EXPECT_EQ(selected(), std::vector<int>({8}));
}

// Enter after typing added the typed text as a row 208 of the catalogue's car list, which
// then counted as a chosen car; typing keeps the previous car looked up, as the lookup says.
TEST_F(CarSelection, TypingChoosesNoRowAndAddsNone)
{
    TForm1& form = startWithDefaultPackage();
    form.show();
    form.notebook()->setActivePage("Waehlen");
    for (const char* name : {"ComboBox1", "ComboBox2"}) {
        auto* box = control<QComboBox>(name);
        // An empty box has no row 1 to choose, so it gets two entries first.
        if (box->count() == 0)
            box->addItems({"Standard", "red.bmp"});
        const int rows = box->count();
        box->setCurrentIndex(1);
        emit box->activated(1);
        box->show();
        // Selecting the old text lets the typed word replace it instead of joining it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), "Bolt");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box->count(), rows) << name;
        EXPECT_EQ(box->currentIndex(), -1) << name;
        EXPECT_EQ(box->currentText().toStdString(), "Bolt") << name;
    }
    // Row 1 of ComboBox1 was the last car chosen, and its entry outlives the typing even though no
    // row is current.
    EXPECT_EQ(form.state().Catalog.CurrentEntry.PrimaryModel, "fordtco00.4ds");
}

} // namespace
