// SPDX-License-Identifier: MIT
// Putting the whole wizard into the language of the selected language button.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/TForm1.h"
#include "catalogue/Catalogue.h"
#include "lang/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The credit values stand in a column at 112, right of their captions. Some captions are
// wider than that leaves room for (the Czech "autor 4ds modifikace:" reaches past 112), so
// the column gives way to the widest caption instead of letting it run into its value.
void alignCreditValues(std::initializer_list<QLabel*> captions,
                       std::initializer_list<QLabel*> values)
{
    constexpr int ValueColumn = 112;
    constexpr int Gap = 4;
    int column = ValueColumn;
    for (const QLabel* caption : captions)
        // The size hint: while the window is being built, labels take their size only later.
        column = std::max(column, caption->x() + caption->sizeHint().width() + Gap);
    for (QLabel* value : values)
        value->move(column, value->y());
}

} // namespace

void TForm1::RadioButtonClick()
{
    const std::pair<QRadioButton*, lang::Language> buttons[] = {
        {RadioButton1, lang::Language::German},
        {RadioButton2, lang::Language::English},
        {RadioButton3, lang::Language::Czech},
        {RadioButton6, lang::Language::French},
    };
    for (const auto& [button, language] : buttons) {
        if (button->isChecked()) {
            m_state.LanguageName = std::string(lang::languageKey(language));
            m_state.UiText = lang::uiTexts(language);
            RewriteCarLists(catalogue::displayNames(language));
        }
    }
    ApplyCaptions();
}

void TForm1::RewriteCarLists(const std::array<std::string_view, catalogue::CatalogRowCount>& names)
{
    const int rows =
        static_cast<int>(catalogue::displayNames(catalogue::DisplayLanguage::German).size());
    if (ComboBox1->count() == 0 && ListBox2->count() == 0) {
        // The first filling: all rows in one go.
        QStringList texts;
        texts.reserve(rows);
        for (int i = 0; i < rows; ++i)
            texts << fromAnsi(names[static_cast<std::size_t>(i)]);
        ComboBox1->insertItems(0, texts);
        ComboBox1->setCurrentIndex(-1);
        ListBox2->insertItems(0, texts);
        return;
    }
    // Each row is replaced in place, so a row number stays a catalogue index; no row is
    // chosen afterwards.
    for (int i = 0; i < rows; ++i) {
        if (i < ComboBox1->count())
            ComboBox1->removeItem(i);
        ComboBox1->insertItem(i, fromAnsi(names[static_cast<std::size_t>(i)]));
    }
    ComboBox1->setCurrentIndex(-1);
    for (int i = 0; i < rows; ++i) {
        delete ListBox2->takeItem(i);
        ListBox2->insertItem(i, fromAnsi(names[static_cast<std::size_t>(i)]));
    }
}

void TForm1::ApplyCaptions()
{
    using namespace lang;
    const auto text = [this](TextKey key) { return fromAnsi(uiText(key)); };
    const auto set = [&](QAbstractButton* button, TextKey key) { button->setText(text(key)); };

    for (QAbstractButton* exit : {Button1, Button6, Button9, Button12, Button15})
        set(exit, TextExit);
    for (QAbstractButton* next : {Button2, Button5})
        set(next, TextNext);
    for (QAbstractButton* back : {Button3, Button4, Button7, Button10, Button13})
        set(back, TextBack);
    for (QAbstractButton* finish : {Button8, Button11, Button14})
        set(finish, TextFinish);
    set(Button16, TextBrowse);
    setCaption(Label4, text(TextIntroLine1));
    setCaption(Label5, text(TextIntroLine2));
    setCaption(Label18, text(TextModdedBy));
    setCaption(Label20, text(TextEMail));
    setCaption(Label9, text(TextGamePathPrompt));
    setCaption(Label17, text(TextGamePathHint));
    setCaption(Label10, text(TextChooseCar));
    setCaption(Label11, text(TextBackupQuestion));
    ComboBox1->setEditText(text(TextCarListPrompt));
    set(RadioButton4, TextYes);
    set(RadioButton5, TextNo);
    setCaption(Label13, text(TextInstallDone));
    setCaption(Label14, text(TextUseNewCar));
    setCaption(Label7, text(TextCredit));
    setCaption(Label16, text(TextSetupIniError));
    setCaption(Label24, text(TextColorChoice));
    set(Button17, TextBack);
    set(Button18, TextFinish);
    set(Button19, TextExit);
    setCaption(Label27, text(TextSoundsQuestion));
    setCaption(Label28, text(TextVehiclesBinQuestion));
    set(CheckBox1, TextIntegrateSounds);
    set(CheckBox2, TextBackupSounds);
    set(CheckBox3, TextIntegrateVehiclesBin);
    set(CheckBox4, TextBackupVehiclesBin);
    setCaption(Label29, QString());
    setCaption(Label30, QString());
    setCaption(Label32, text(TextMultiSelectTitle));
    set(Button20, TextCancelAndBack);
    set(Button21, TextApply);
    setCaption(Label33, text(TextConvertedBy));
    setCaption(Label34, text(TextEMail));
    alignCreditValues({Label18, Label20, Label33, Label34}, {Label19, Label21, Label35, Label36});
}
