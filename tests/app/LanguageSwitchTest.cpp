// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Compares captions before and after a click on a language button. The start-up test pins the
// German texts, and the other switches twice in a row, so it also shows that a second language
// replaces the first.
class LanguageSwitch : public WizardFixture
{
protected:
    // QLabel and QAbstractButton share no base with a text(), so the label cast is tried first. It
    // yields null for a button, and the lookup is then repeated with the button type.
    QString text(const char* name) const
    {
        if (auto* label = qobject_cast<QLabel*>(control(name)))
            return label->text();
        return control<QAbstractButton>(name)->text();
    }
};

TEST_F(LanguageSwitch, OpensWithTheGermanTexts)
{
    startWithDefaultPackage();
    EXPECT_EQ(text("Button1"), "Ende");
    EXPECT_EQ(text("Button3"), QString::fromUtf8("zurück"));
    EXPECT_EQ(text("Label7"), "Dieses Programm ist in Zusammenarbeit mit Tobrak entstanden.");
    EXPECT_EQ(text("Label29"), "");
    EXPECT_EQ(text("Label30"), "");
    EXPECT_EQ(text("Label32"), QString::fromUtf8("Auto ersetzen (Mehrfachauswahl möglich)"));
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), "Auswahl");
    // Never translated.
    EXPECT_EQ(text("Label2"), "Choose your language:");
    EXPECT_EQ(text("TntButton2"), QString::fromUtf8("zurück"));
}

TEST_F(LanguageSwitch, FrenchRewritesCaptionsAndCarListsAndClearsTheChoice)
{
    TForm1& form = startWithDefaultPackage();
    auto* cars = control<QComboBox>("ComboBox1");
    auto* list = control<QListWidget>("ListBox2");
    // Both lists get a choice before the switch. Otherwise the later checks for index -1 and an
    // empty selection would hold even if the switch cleared nothing.
    cars->setCurrentIndex(166);
    list->item(1)->setSelected(true);

    control<QRadioButton>("RadioButton6")->click();
    EXPECT_EQ(form.state().LanguageName, "francais");
    EXPECT_EQ(text("Button1"), "Annuler");
    EXPECT_EQ(text("Button20"), "Annuler");
    EXPECT_EQ(text("Button21"), "Ok");
    EXPECT_EQ(text("Label20"), "E-Mail :");
    // The add-on colour page keeps its German buttons.
    EXPECT_EQ(text("TntButton3"), "Fertigstellen");

    // Fatal on purpose: item(180) is null in a shorter list, and reading its text would crash the
    // test.
    ASSERT_EQ(cars->count(), 208);
    ASSERT_EQ(list->count(), 208);
    EXPECT_EQ(cars->itemText(166), QString::fromUtf8("Ulver Airstream Fordor (jaune foncé)"));
    EXPECT_EQ(list->item(180)->text(), "[--autres voitures--]");
    EXPECT_EQ(cars->currentIndex(), -1);
    EXPECT_EQ(cars->currentText(), "Choisissez dans la liste");
    EXPECT_TRUE(list->selectedItems().isEmpty());

    control<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(form.state().LanguageName, "english");
    EXPECT_EQ(cars->itemText(107), "Crusader Chromium Forder (purple)");
    EXPECT_EQ(cars->itemText(142), "Schubert Extra Six Tudor (white) ");
    EXPECT_EQ(text("Label20"), "E-Mail:");
    // Still 208 after two switches: the entries are replaced, not appended.
    EXPECT_EQ(cars->count(), 208);
}

} // namespace
