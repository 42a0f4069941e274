// The installation run as the window starts it: the choices gathered from the controls, the
// progress window, and the backup offers that look at every car to be replaced.
#include "app/Ansi.h"
#include "app/ProgressWindow.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"
#include "app/WidgetState.h"
#include "install/InstallFiles.h"
#include "install/StaleTemporaries.h"
#include "platform/FileSystem.h"
#include "undo/UndoRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The control's own visibility: one on a page that is not shown reads as hidden through it.
bool isOwnVisible(const QWidget* widget)
{
    return widget->isVisibleTo(widget->parentWidget());
}

catalogue::CatalogEntry entryOfRow(int row)
{
    catalogue::CatalogLookup lookup;
    lookup.SelectedIndex = row;
    lookup.SelectCatalogEntry();
    return lookup.CurrentEntry;
}

} // namespace

std::vector<int> TForm1::selectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < ListBox2->count(); ++row) {
        if (ListBox2->item(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

std::vector<catalogue::CatalogEntry> TForm1::carsToReplace() const
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return {m_state.Catalog.CurrentEntry};
    // Looked up on the side: the car of ComboBox1 stays the current entry.
    std::vector<catalogue::CatalogEntry> cars;
    for (int row : rows) {
        catalogue::CatalogEntry car = entryOfRow(row);
        if (!car.PrimaryModel.empty())
            cars.push_back(std::move(car));
    }
    return cars;
}

bool TForm1::carChosen() const
{
    // A make header or separator names no files: choosing one is choosing no car.
    const std::vector<int> rows = selectedRows();
    if (!rows.empty())
        return !carsToReplace().empty();
    const int chosen = ComboBox1->currentIndex();
    return chosen >= 0 && chosen < catalogue::CatalogRowCount &&
           catalogue::rowKind(chosen) == catalogue::RowKind::Car;
}

void TForm1::OfferModelBackup()
{
    if (selectedRows().empty())
        return;
    bool modelInGame = false;
    for (const catalogue::CatalogEntry& car : carsToReplace())
        modelInGame = modelInGame ||
                      m_services.fileSystem.fileExists(gamePath("models\\" + car.PrimaryModel));
    RadioButton4->setEnabled(modelInGame);
    RadioButton5->setEnabled(modelInGame);
    RadioButton5->setChecked(true);
}

bool TForm1::stockSoundInGame() const
{
    for (const catalogue::CatalogEntry& car : carsToReplace()) {
        for (const std::string* sound :
             {&car.SoundOn, &car.SoundOff, &car.Sound0, &car.Sound1, &car.HornSound}) {
            if (m_services.fileSystem.fileExists(gamePath("sounds\\" + *sound)))
                return true;
        }
    }
    return false;
}

void TForm1::setProgressFactory(ProgressFactory factory)
{
    m_progressFactory = std::move(factory);
}

void TForm1::InstallFiles()
{
    install::InstallInput input;
    input.GameFolder = gameFolder();
    input.PackageDir = m_state.PackageDir;
    input.ModelSource = m_state.ModelSource;
    input.CrashModelSource = m_state.CrashModelSource;
    input.MapFiles = m_state.MapFiles;
    input.ColorVariantShown = isOwnVisible(Label24) && isOwnVisible(ComboBox2);
    input.ColorVariantIndex = ComboBox2->currentIndex();
    if (input.ColorVariantIndex >= 0)
        input.ColorVariantText = toAnsi(ComboBox2->itemText(input.ColorVariantIndex));
    input.BackupModels = isOwnEnabled(RadioButton4) && RadioButton4->isChecked();
    input.InstallSounds = CheckBox1->isChecked();
    input.BackupSounds = CheckBox2->isChecked();
    input.InstallVehicleTable = CheckBox3->isChecked();
    input.BackupVehicleTable = CheckBox4->isChecked();
    const QComboBox* addonLists[] = {TntComboBox1, TntComboBox2, TntComboBox3, TntComboBox4};
    for (std::size_t k = 0; k < input.AddonColors.size(); ++k) {
        const QComboBox* list = addonLists[k];
        install::AddonColorSelection& addon = input.AddonColors[k];
        addon.Shown = isOwnVisible(list);
        if (!addon.Shown)
            continue;
        addon.Index = list->currentIndex();
        addon.Choice = toAnsi(list->currentText());
        addon.Target = m_state.AddonColorTarget[k];
        m_state.AddonColorChoice[k] = addon.Choice;
    }
    input.SelectedRows = selectedRows();
    input.CurrentEntry = m_state.Catalog.CurrentEntry;

    // The run keeps the window's thread; nothing may start a second one meanwhile.
    TabbedNotebook1->setEnabled(false);
    const struct Reenable
    {
        QWidget* pages;
        ~Reenable() { pages->setEnabled(true); }
    } reenable{TabbedNotebook1};

    std::unique_ptr<install::InstallProgress> progress =
        m_progressFactory ? m_progressFactory() : std::make_unique<ProgressWindow>(this);
    // The undo record is made as the run commits; a run that does not commit leaves none.
    m_undoRecord = startUndoRecord();
    install::InstallResult result;
    try {
        result =
            install::InstallFiles(m_services.fileSystem, input, progress.get(), m_undoRecord.get());
    } catch (...) {
        m_undoRecord->abandon();
        m_undoRecord.reset();
        throw;
    }
    progress.reset();

    m_state.TextureList.insert(m_state.TextureList.end(), result.TextureList.begin(),
                               result.TextureList.end());
    // The bookkeeping writes into carchanger\cars next: clear what a killed run left there.
    if (const auto records = m_services.fileSystem.resolve(gamePath("carchanger\\cars")))
        install::removeStaleTemporaries(*records);
}
