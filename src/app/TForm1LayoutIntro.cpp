// SPDX-License-Identifier: MIT
// The main window's frame, its page list and its first two pages, "Sprache" and "Einleitung".
#include "app/ClickLabel.h"
#include "app/FormBuilder.h"
#include "app/ProgramIcon.h"
#include "app/ScreenPlacement.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace formbuilder;

namespace {

// A label that looks and behaves like a link.
ClickLabel* linkLabel(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    auto* widget = new ClickLabel(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->move(left, top);
    QFont font = widget->font();
    font.setUnderline(true);
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    widget->setPalette(palette);
    widget->setCursor(Qt::PointingHandCursor);
    fitToText(widget);
    return widget;
}

} // namespace

void TForm1::createWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Torvane Car Mod Installer v1.3b by Kalvo"));
    makeFixedDialog(this, 514, 340);
    screenplacement::moveOntoScreen(*this, QPoint(275, 185));
    setWindowIcon(programIcon());

    // The package picture; without one the gradient painted behind it shows.
    Image2 = place(new QLabel(this), "Image2", 0, 0, 164, 345);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setTextFormat(Qt::PlainText);

    // Shifted up by its tab row, so no tab is ever visible.
    TabbedNotebook1 = place(new TabbedNotebook(this), "TabbedNotebook1", 160,
                            -TabbedNotebook::TabRowHeight, 400, 385);
    TabbedNotebook1->setAutoFillBackground(true);

    // Every page in the container's order, empty: the language and error pages are filled now, the
    // others when start-up finishes.
    for (const char* caption : {"Sprache", "Einleitung", "Waehlen", "Mehrfachauswahl", "Advanced",
                                "Fertig", "Fehler", "Autoliste", "addoncolor"})
        TabbedNotebook1->addPage(QString::fromLatin1(caption));
    createLanguagePage();
    createErrorPage();
}

void TForm1::createRemainingPages()
{
    createIntroPage();
    createChooseAndAdvancedPages();
    createFinishedPage();
    createCarListPage();
    createAddonColorPage();
}

void TForm1::createLanguagePage()
{
    QWidget* page = TabbedNotebook1->page(QStringLiteral("Sprache"));
    Label1 = headline(page, "Label1");
    Label2 = label(page, "Label2", 8, 64, QStringLiteral("Choose your language:"));
    RadioButton1 =
        place(new QRadioButton(QStringLiteral("deutsch"), page), "RadioButton1", 8, 88, 113, 20);
    RadioButton2 =
        place(new QRadioButton(QStringLiteral("english"), page), "RadioButton2", 8, 112, 113, 17);
    RadioButton3 =
        place(new QRadioButton(QStringLiteral("cesky"), page), "RadioButton3", 8, 136, 113, 17);
    RadioButton6 =
        place(new QRadioButton(QStringLiteral("français"), page), "RadioButton6", 8, 160, 121, 17);
    RadioButton1->setChecked(true);
    // In line with the language buttons; shown only while there is something to undo.
    UndoLink = linkLabel(page, "UndoLink", 8, 192, QString());
    UndoLink->makeKeyboardReachable();
    UndoLink->hide();
    Button3 = rowButton(page, "Button3", RowSlot::Back, QStringLiteral("zurück"));
    Button3->setEnabled(false);
    Button2 = rowButton(page, "Button2", RowSlot::Next, QStringLiteral("weiter"));
    Button1 = rowButton(page, "Button1", RowSlot::Exit, QStringLiteral("Ende"));
    // An addition to the page: after its buttons in the tab cycle, not between the languages
    // and "weiter".
    setTabOrder(Button1, UndoLink);
}

void TForm1::createIntroPage()
{
    QWidget* page = TabbedNotebook1->page(QStringLiteral("Einleitung"));
    Label3 = headline(page, "Label3");
    Label4 = label(page, "Label4", 8, 64,
                   QStringLiteral("Dieses Installationsprogramm wird nun folgendes Auto"));
    Label5 = label(page, "Label5", 8, 80, QStringLiteral("auf Ihrer Festplatte installieren:"));
    Label6 = new ClickLabel(QStringLiteral("[Auto]"), page);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->move(8, 112);
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    fitToText(Label6);
    // An empty picture box above the car name: clicks inside it never reach the label.
    Image1 = place(new QLabel(page), "Image1", 8, 104, 329, 25);
    Image1->setTextFormat(Qt::PlainText);
    ComboBox7 = place(new QComboBox(page), "ComboBox7", 8, 104, 329, 21);
    makeEditable(ComboBox7);
    ComboBox7->hide();
    Label18 = label(page, "Label18", 8, 136, QStringLiteral("gemoddet von:"));
    Label19 = label(page, "Label19", 112, 136, QStringLiteral("[Name]"));
    Label20 = label(page, "Label20", 8, 152, QStringLiteral("E-Mail:"));
    Label21 = linkLabel(page, "Label21", 112, 152, QStringLiteral("[E-Mail]"));
    Label33 = label(page, "Label33", 8, 176, QStringLiteral("konvertiert von:"));
    Label34 = label(page, "Label34", 8, 192, QStringLiteral("E-Mail:"));
    Label35 = label(page, "Label35", 112, 176, QStringLiteral("[Name]"));
    Label36 = linkLabel(page, "Label36", 112, 192, QStringLiteral("[E-Mail]"));
    for (QLabel* converterLine : {Label33, Label34, Label35, static_cast<QLabel*>(Label36)})
        converterLine->hide();
    Memo1 = place(new QPlainTextEdit(page), "Memo1", 8, 184, 341, 113);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->hide();
    Button4 = rowButton(page, "Button4", RowSlot::Back, QStringLiteral("zurück"));
    Button5 = rowButton(page, "Button5", RowSlot::Next, QStringLiteral("weiter"));
    Button6 = rowButton(page, "Button6", RowSlot::Exit, QStringLiteral("Ende"));
}
