// SPDX-License-Identifier: MIT
// The installation as the window starts it: the choices gathered from the controls, the run on
// a thread of its own with the progress window, and the backup offers that look at every car
// to be replaced.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/ProgressWindow.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"
#include "app/WaitingRun.h"
#include "app/WidgetState.h"
#include "app/WindowFailureText.h"
#include "job/InstallChoices.h"
#include "job/InstallJob.h"
#include "lang/Language.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/Result.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <optional>

namespace {

// The control's own visibility: one on a page that is not shown reads as hidden through it.
bool isOwnVisible(const QWidget* widget)
{
    return widget->isVisibleTo(widget->parentWidget());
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
    return job::carsToReplace(selectedRows(), m_state.Catalog.CurrentEntry);
}

bool TForm1::carChosen() const
{
    return job::carChosen(selectedRows(), ComboBox1->currentIndex());
}

void TForm1::OfferModelBackup()
{
    if (selectedRows().empty())
        return;
    const bool modelInGame =
        job::stockModelInGame(m_services.fileSystem, gameFolder(), carsToReplace());
    // Only an offer that goes away falls back to "nein".
    const bool backupChosen = RadioButton4->isChecked();
    RadioButton4->setEnabled(modelInGame);
    RadioButton5->setEnabled(modelInGame);
    if (backupChosen && modelInGame)
        RadioButton4->setChecked(true);
    else
        RadioButton5->setChecked(true);
}

bool TForm1::stockSoundInGame() const
{
    return job::stockSoundInGame(m_services.fileSystem, gameFolder(), carsToReplace());
}

void TForm1::setProgressFactory(ProgressFactory factory)
{
    m_progressFactory = std::move(factory);
}

job::InstallJobInput TForm1::installJobInput()
{
    job::InstallJobInput job;
    install::InstallInput& input = job.Install;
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

    // The records: the selected rows when there are any, as the run itself decides; the cars
    // are named as the car lists show them.
    job.ModCarName = toAnsi(Label6->text());
    // Both car lists hold the rows of the language in force.
    job::chooseRecordedCars(job, ComboBox1->currentIndex(),
                            [this](int row) { return toAnsi(ComboBox1->itemText(row)); });
    job.Lookup = m_state.Catalog;
    job.TextureList = m_state.TextureList;
    // Start-up told of this file's damage already, if it had any.
    job.CarListShown = m_state.CarList.readStamp();
    return job;
}

void TForm1::runWhileWaiting(
    QWidget* owner,
    const std::function<void(platform::FileSystem&, install::InstallProgress&)>& work)
{
    // Until the run has ended the pages, the close box and the browser's OK do nothing.
    m_running = true;
    TabbedNotebook1->setEnabled(false);
    const struct Reenable
    {
        TForm1* form;
        ~Reenable()
        {
            form->m_running = false;
            form->TabbedNotebook1->setEnabled(true);
        }
    } reenable{this};

    std::unique_ptr<install::InstallProgress> shown =
        m_progressFactory ? m_progressFactory()
                          : std::make_unique<ProgressWindow>(owner ? owner : this);
    // The worker's own: the name cache and this run's drive letters are not shared.
    platform::FileSystem fileSystem = m_services.fileSystem;
    runOffWindowThread(*shown,
                       [&](install::InstallProgress& progress) { work(fileSystem, progress); });
}

platform::Result<job::InstallJobOutcome> TForm1::runInstallJob(const job::InstallJobInput& input)
{
    std::optional<platform::Result<job::InstallJobOutcome>> result;
    try {
        runWhileWaiting(nullptr,
                        [&](platform::FileSystem& fileSystem, install::InstallProgress& progress) {
                            result.emplace(job::InstallJob(fileSystem).run(input, &progress));
                        });
    } catch (const std::exception& error) {
        return platform::Failure{error.what(), {}};
    }
    return std::move(*result);
}

void TForm1::InstallFiles(bool createGameFolder)
{
    job::InstallJobInput input = installJobInput();
    input.CreateGameFolder = createGameFolder;
    auto result = runInstallJob(input);
    if (!result)
        throw platform::InOutError(windowFailureText(
            lang::languageByKey(m_state.LanguageName).value_or(lang::Language::German),
            result.failure().text()));

    job::InstallJobOutcome& outcome = result.value();
    m_state.TextureList.insert(m_state.TextureList.end(), outcome.TextureList.begin(),
                               outcome.TextureList.end());
    m_state.Catalog = outcome.Lookup;
    // What the file holds now, rows of other runs included.
    if (outcome.CarList) {
        m_state.CarList.rows() = std::move(*outcome.CarList);
        ShowCarList();
    }
    showCarListNotice(outcome.CarListNotice);
    // The run's record is one to undo.
    updateUndoLink();
}
