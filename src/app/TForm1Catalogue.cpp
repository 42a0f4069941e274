// SPDX-License-Identifier: MIT
// The choice of the stock car or cars that the mod replaces.
#include "app/Ansi.h"
#include "app/Dialogs.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "app/WidgetState.h"
#include "gamefolder/RegistryPreset.h"
#include "job/InstallRequest.h"
#include "platform/FileSystem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

void TForm1::SelectCatalogEntry()
{
    m_state.Catalog.selectCatalogEntry();
}

void TForm1::ComboBox1Change()
{
    m_state.Catalog.SelectedIndex = ComboBox1->currentIndex();
    SelectCatalogEntry();
    // The backup of the stock model is offered only when the game has that model; either
    // way "nein" is the choice after every change.
    const bool modelInGame =
        job::backupOffers(m_services.fileSystem, gameFolder(), {m_state.Catalog.CurrentEntry})
            .Models;
    RadioButton4->setEnabled(modelInGame);
    RadioButton5->setEnabled(modelInGame);
    RadioButton5->setChecked(true);
}

void TForm1::BitBtn1Click()
{
    const int chosen = ComboBox1->currentIndex();
    if (isOwnEnabled(ComboBox1) && chosen != -1) {
        if (QListWidgetItem* row = ListBox2->item(chosen))
            row->setSelected(true);
    }
    SelectPage(QStringLiteral("Mehrfachauswahl"));
}

void TForm1::Button20Click()
{
    OfferModelBackup();
    SelectPage(QStringLiteral("Waehlen"));
}

void TForm1::Button21Click()
{
    ComboBox1->setEnabled(ListBox2->selectedItems().isEmpty());
    OfferModelBackup();
    SelectPage(QStringLiteral("Waehlen"));
}

void TForm1::Button16Click()
{
    if (TForm2* browser = folderBrowser())
        browser->popUp();
}

void TForm1::ReadGamePathFromRegistry()
{
    const gamefolder::RegistryPreset preset =
        m_services.gamePathPreset
            ? *m_services.gamePathPreset
            : gamefolder::readRegistryPreset(m_services.fileSystem.winePrefix());
    // Reported without ending start-up: the car list must still be loaded before an
    // installation can save it again.
    if (preset.Refusal)
        m_services.dialogs.showError(*preset.Refusal);
    if (preset.Folder)
        Edit1->setText(fromUtf8Text(*preset.Folder));
}

void TForm1::LoadCarList()
{
    const auto message =
        m_state.CarList.loadCarList(m_services.fileSystem, gamePath(records::CarListFileName));
    ShowCarList();
    showCarListNotice(message);
}
