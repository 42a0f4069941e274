// SPDX-License-Identifier: MIT
#include "app/TForm3.h"
#include "app/ScreenPlacement.h"

#include "app/FormBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace formbuilder;

// Offers a list of models in a small fixed window and reports the pick through the modelChosen
// signal, so it needs no knowledge of the receiver. OK closes the window whether or not a signal
// was sent.
TForm3::TForm3()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Choose Car"));
    makeFixedDialog(this, 195, 77);
    screenplacement::moveOntoScreen(*this, QPoint(393, 162));

    Label1 = label(this, "Label1", 0, 8, QStringLiteral("Choose the car"));
    ComboBox1 = place(new QComboBox(this), "ComboBox1", 0, 24, 193, 21);
    makeEditable(ComboBox1);
    // Sets the visible text only; it selects no entry.
    ComboBox1->setEditText(QStringLiteral("Standard"));
    Button1 = button(this, "Button1", 64, 48, 65, 25, QStringLiteral("OK"));
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button1Click()
{
    // The index decides, not the text in the edit field: 0, the first entry, and -1, no entry,
    // both send nothing.
    if (ComboBox1->currentIndex() > 0)
        emit modelChosen(ComboBox1->itemText(ComboBox1->currentIndex()));
    close();
}
