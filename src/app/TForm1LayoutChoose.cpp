// SPDX-License-Identifier: MIT
// The pages on the way to the installation: "Waehlen", "Mehrfachauswahl" and "Advanced".
#include "app/FormBuilder.h"
#include "app/ProgramIcon.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"
#include "app/ToggleListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace formbuilder;

namespace {

// Fills the choose, multiple-choice and Advanced pages of TabbedNotebook1 and keeps the widgets in
// TForm1's members, which the click handlers use later. The pages themselves already exist,
// because createWindow adds them empty and createRemainingPages calls in here afterwards. Controls
// for optional package content start disabled or hidden. Button5Click, Button8Click and
// ScanColorVariants turn them on once they know what the package and the game folder hold.
QCheckBox* checkBox(QWidget* parent, const char* name, int top, const QString& text)
{
    auto* box = place(new QCheckBox(text, parent), name, 8, top, 305, 17);
    // Button17Click and TntButton2Click read the enabled state of CheckBox1 and CheckBox3 as "this
    // package needs the Advanced page". A box that started enabled would send them there for a
    // package without sounds or vehicles.bin.
    box->setEnabled(false);
    return box;
}

// The label is greyed out together with the check box it belongs to: Button5Click enables Label27
// and Label28, Button8Click enables Label29 and Label30.
QLabel* disabledLabel(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    QLabel* widget = label(parent, name, left, top, text);
    widget->setEnabled(false);
    return widget;
}

} // namespace

void TForm1::createChooseAndAdvancedPages()
{
    // Pages are looked up by caption, so this text has to match the one createWindow passes to
    // addPage.
    QWidget* page = TabbedNotebook1->page(QStringLiteral("Waehlen"));
    Label8 = headline(page, "Label8");
    Label9 = label(
        page, "Label9", 8, 64,
        QStringLiteral("Bitte geben Sie den Pfad des Torvane-Installations-Verzeichnisses an:"));
    Label17 = label(page, "Label17", 8, 80,
                    QStringLiteral("(Pfad bitte mit einem Backslash abschließen!)"));
    Edit1 = place(new QLineEdit(QStringLiteral("C:\\Program Files\\Torvane\\"), page), "Edit1", 8,
                  96, 249, 21);
    Button16 = button(page, "Button16", 264, 96, 65, 21, QStringLiteral("durchsuchen"));
    Label10 =
        label(page, "Label10", 8, 136, QStringLiteral("Bitte wählen Sie das zu ersetzende Auto:"));
    ComboBox1 = place(new QComboBox(page), "ComboBox1", 8, 152, 289, 21);
    // Has to come before setEditText, which changes nothing in a combo box without a line edit.
    makeEditable(ComboBox1);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->setEditText(QStringLiteral("Auswahl"));
    BitBtn1 = button(page, "BitBtn1", 304, 152, 25, 21, QString());
    BitBtn1->setIcon(arrowIcon());
    BitBtn1->setIconSize(QSize(16, 16));
    Label11 = label(page, "Label11", 8, 192, QStringLiteral("Möchten Sie ein Backup erstellen?"));
    RadioButton4 =
        place(new QRadioButton(QStringLiteral("ja"), page), "RadioButton4", 8, 208, 41, 17);
    RadioButton5 =
        place(new QRadioButton(QStringLiteral("nein"), page), "RadioButton5", 56, 208, 89, 17);
    // Radio buttons with the same parent exclude each other, so this also keeps "ja" unchecked.
    // Disabling both afterwards leaves the choice at "nein".
    RadioButton5->setChecked(true);
    RadioButton4->setEnabled(false);
    RadioButton5->setEnabled(false);
    Label24 = label(page, "Label24", 8, 240,
                    QStringLiteral("Es stehen verschiedene Farben zur Auswahl:"));
    // ScanColorVariants shows this label and ComboBox2 when the package has colour variants, and
    // then refills the list with "Standard" as entry 0.
    Label24->hide();
    ComboBox2 = place(new QComboBox(page), "ComboBox2", 8, 256, 321, 21);
    makeEditable(ComboBox2);
    ComboBox2->setEditText(QStringLiteral("Standard"));
    ComboBox2->hide();
    Button7 = rowButton(page, "Button7", RowSlot::Back, QStringLiteral("zurück"));
    // The caption suits RouteInstall. Button5Click changes it to the "next" text when another page
    // comes before the installation.
    Button8 = rowButton(page, "Button8", RowSlot::Next, QStringLiteral("Fertigstellen"));
    Button9 = rowButton(page, "Button9", RowSlot::Exit, QStringLiteral("Ende"));

    page = TabbedNotebook1->page(QStringLiteral("Mehrfachauswahl"));
    Label31 = headline(page, "Label31");
    Label32 =
        label(page, "Label32", 8, 64, QStringLiteral("Autoauswahl (Mehrfachauswahl möglich)"));
    ListBox2 = place(new ToggleListBox(page), "ListBox2", 8, 88, 257, 209);
    Button20 = button(page, "Button20", 8, 312, 121, 25, QStringLiteral("abbrechen und zurück"));
    Button21 = button(page, "Button21", 144, 312, 121, 25, QStringLiteral("übernehmen"));

    page = TabbedNotebook1->page(QStringLiteral("Advanced"));
    Label26 = headline(page, "Label26");
    Label27 = disabledLabel(
        page, "Label27", 8, 64,
        QStringLiteral("Es stehen Sounds zur Verfügung. Möchten Sie diese einbinden?"));
    CheckBox1 = checkBox(page, "CheckBox1", 88, QStringLiteral("Sounds einbinden"));
    CheckBox2 = checkBox(page, "CheckBox2", 112, QStringLiteral("vorhandene Sounds sichern"));
    Label29 = disabledLabel(page, "Label29", 24, 128, QStringLiteral("[]"));
    Label28 = disabledLabel(page, "Label28", 8, 176,
                            QStringLiteral("Möchten Sie die enthaltene vehicles.bin einbinden?"));
    CheckBox3 = checkBox(page, "CheckBox3", 200, QStringLiteral("vehicles.bin einbinden"));
    CheckBox4 = checkBox(page, "CheckBox4", 224,
                         QStringLiteral("vorhandene vehicles.bin sichern als vehicles.bak"));
    Label30 = disabledLabel(page, "Label30", 24, 240, QStringLiteral("[]"));
    Button17 = rowButton(page, "Button17", RowSlot::Back, QStringLiteral("zurück"));
    // Button5Click sets this caption anew, depending on whether addoncolor.ini adds one more page
    // after this one.
    Button18 = rowButton(page, "Button18", RowSlot::Next, QStringLiteral("Fertigstellen"));
    Button19 = rowButton(page, "Button19", RowSlot::Exit, QStringLiteral("Ende"));
}
