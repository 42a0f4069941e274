// SPDX-License-Identifier: MIT
// The pages after the choice: "Fertig", "Fehler", the work page "Autoliste" and "addoncolor".
#include "app/FormBuilder.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace formbuilder;

// Fills the pages for success, failure, the car list and the add-on colour questions. createWindow
// calls createErrorPage at once, while createRemainingPages builds the other three later. The car
// list and the colour questions get only their empty frame here: ShowCarList supplies the rows,
// and TntButton1Click supplies captions and choices and shows the widgets that apply.
void TForm1::createFinishedPage()
{
    QWidget* page = TabbedNotebook1->page(QStringLiteral("Fertig"));
    Label12 = headline(page, "Label12");
    Label13 = label(page, "Label13", 8, 64,
                    QStringLiteral("Die Installation wurde erfolgreich durchgeführt."));
    Label14 = label(page, "Label14", 8, 80,
                    QStringLiteral("Sie können das neue Fahrzeug nun verwenden."));
    Label7 = label(page, "Label7", 8, 160,
                   QStringLiteral("Dieses Programm ist in Zusammenarbeit mit Tobrak entstanden."));
    Button10 = rowButton(page, "Button10", RowSlot::Back, QStringLiteral("zurück"));
    // With this button and the next one disabled, "Ende" is the only button in the row that still
    // reacts.
    Button10->setEnabled(false);
    Button11 = rowButton(page, "Button11", RowSlot::Next, QStringLiteral("Fertigstellen"));
    Button11->setEnabled(false);
    Button12 = rowButton(page, "Button12", RowSlot::Exit, QStringLiteral("Ende"));
}

// Built ahead of the later pages because ReadPackage selects it when setup.ini is not found, and
// returns before it touches Label6 or the other introduction widgets. The message stands in
// German, English, Czech and French at once, so it does not depend on a language choice.
void TForm1::createErrorPage()
{
    QWidget* page = TabbedNotebook1->page(QStringLiteral("Fehler"));
    Label15 = headline(page, "Label15");
    Label16 = label(page, "Label16", 8, 64,
                    QStringLiteral("Die Datei setup.ini konnte nicht initialisiert werden!"));
    Label22 =
        label(page, "Label22", 8, 80, QStringLiteral("The file setup.ini could not be opend."));
    Label23 =
        label(page, "Label23", 8, 96, QStringLiteral("Soubor setup.ini nemohl být initializován!"));
    Label25 =
        label(page, "Label25", 8, 112, QStringLiteral("Le dossier setup.ini a fait un faute!"));
    Button13 = rowButton(page, "Button13", RowSlot::Back, QStringLiteral("zurück"));
    Button13->setEnabled(false);
    Button14 = rowButton(page, "Button14", RowSlot::Next, QStringLiteral("Fertigstellen"));
    Button14->setEnabled(false);
    Button15 = rowButton(page, "Button15", RowSlot::Exit, QStringLiteral("Ende"));
}

void TForm1::createCarListPage()
{
    // Never selected: it only carries the car list.
    QWidget* page = TabbedNotebook1->page(QStringLiteral("Autoliste"));
    ListView1 = place(new QTreeWidget(page), "ListView1", 8, 8, 377, 300);
    // ShowCarList adds top-level rows without children, so there is nothing to expand.
    ListView1->setRootIsDecorated(false);
    // The order has to match ShowCarList, which puts a row's Caption in the first column and its
    // SubItems in the following ones.
    ListView1->setHeaderLabels(
        {QStringLiteral("neues Auto"), QStringLiteral("ersetztes Auto"), QStringLiteral("ID")});
}

void TForm1::createAddonColorPage()
{
    QWidget* page = TabbedNotebook1->page(QStringLiteral("addoncolor"));
    TntLabel1 = headline(page, "TntLabel1");
    const struct
    {
        const char* labelName;
        const char* listName;
        int top;
        const char* question;
        // Addresses of the form's member pointers, so that the loop can store each new widget in
        // its member.
        QLabel** label;
        QComboBox** list;
    } questions[] = {
        {"TntLabel2", "TntComboBox1", 56, "Welche Farbe 1?", &TntLabel2, &TntComboBox1},
        {"TntLabel3", "TntComboBox2", 112, "Welche Farbe 2?", &TntLabel3, &TntComboBox2},
        {"TntLabel4", "TntComboBox3", 168, "Welche Farbe 3?", &TntLabel4, &TntComboBox3},
        {"TntLabel5", "TntComboBox4", 224, "Welche Farbe 4?", &TntLabel5, &TntComboBox4},
    };
    // Each list sits 16 below its question: the first label is at 56 and its list at 72, which
    // ends at 93, before the next label at 112. Everything starts hidden, and the table's order is
    // the one TntButton1Click uses to match questions to places.
    for (const auto& q : questions) {
        *q.label = label(page, q.labelName, 8, q.top, QString::fromLatin1(q.question));
        (*q.label)->hide();
        // A drop-down list: no typing.
        *q.list = place(new QComboBox(page), q.listName, 8, q.top + 16, 329, 21);
        (*q.list)->hide();
    }
    // Never needs to be seen: Button8Click and Button18Click call TntButton1Click directly to
    // prepare this page.
    TntButton1 = button(page, "TntButton1", 0, 0, 75, 25, QStringLiteral("TntButton1"));
    TntButton1->hide();
    TntButton2 = rowButton(page, "TntButton2", RowSlot::Back, QStringLiteral("zurück"));
    TntButton3 = rowButton(page, "TntButton3", RowSlot::Next, QStringLiteral("Fertigstellen"));
    TntButton4 = rowButton(page, "TntButton4", RowSlot::Exit, QStringLiteral("Ende"));
}
