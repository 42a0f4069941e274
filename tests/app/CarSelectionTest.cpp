#include "WizardFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/WidgetState.h"

namespace {

class CarSelection : public WizardFixture
{
protected:
    void choose(int row)
    {
        auto* cars = control<QComboBox>("ComboBox1");
        cars->setCurrentIndex(row);
        emit cars->activated(row);
    }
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
    EXPECT_EQ(form.state().Catalog.CurrentEntry.PrimaryModel, "fordtco00.4ds");
    EXPECT_TRUE(backupOffered());
    EXPECT_TRUE(no->isChecked());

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
    choose(40);

    click("BitBtn1");
    EXPECT_EQ(page(), "Mehrfachauswahl");
    EXPECT_TRUE(list->item(5)->isSelected());
    EXPECT_TRUE(list->item(40)->isSelected());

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
    click("Button21");
    EXPECT_TRUE(isOwnEnabled(cars));
}

} // namespace
