// SPDX-License-Identifier: MIT
// The installation as the window starts it: the choices gathered from the controls, the run on
// a thread of its own with the progress window, and the backup offers that look at every car
// to be replaced.
#include "app/Ansi.h"
#include "app/BusyGuard.h"
#include "app/ClickLabel.h"
#include "app/ProgressWindow.h"
#include "app/TabbedNotebook.h"
#include "app/TForm1.h"
#include "app/WaitingRun.h"
#include "app/WidgetState.h"
#include "app/WindowFailureText.h"
#include "job/InstallChoices.h"
#include "job/InstallJob.h"
#include "job/InstallRequest.h"
#include "lang/Language.h"
#include "platform/FileSystem.h"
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

job::BackupOffers TForm1::backupOffers() const
{
    return job::backupOffers(m_services.fileSystem, gameFolder(), carsToReplace());
}

void TForm1::OfferModelBackup()
{
    if (selectedRows().empty())
        return;
    const bool modelInGame = backupOffers().Models;
    // Only an offer that goes away falls back to "nein".
    const bool backupChosen = RadioButton4->isChecked();
    RadioButton4->setEnabled(modelInGame);
    RadioButton5->setEnabled(modelInGame);
    if (backupChosen && modelInGame)
        RadioButton4->setChecked(true);
    else
        RadioButton5->setChecked(true);
}

void TForm1::setProgressFactory(ProgressFactory factory)
{
    m_progressFactory = std::move(factory);
}

job::InstallRequest TForm1::installRequest(bool createGameFolder)
{
    job::InstallRequest request;
    request.PackageDir = m_state.PackageDir;
    request.GameFolder = gameFolder();
    request.Setup = m_state.Setup;
    // The selected rows of the multiple selection when there are any, else the car combo box's.
    request.Cars = selectedRows();
    request.Multiple = !request.Cars.empty();
    if (!request.Multiple && ComboBox1->currentIndex() >= 0)
        request.Cars.push_back(ComboBox1->currentIndex());
    // Both car lists hold the rows of the language in force.
    request.CarNames = lang::languageByKey(m_state.LanguageName).value_or(lang::Language::German);

    // Entry 0 of each list, or none (typed text), is what comes with the package.
    const auto chosen = [](const QComboBox* list) -> std::optional<std::string> {
        if (!isOwnVisible(list) || list->currentIndex() <= 0)
            return std::nullopt;
        return toAnsi(list->itemText(list->currentIndex()));
    };
    if (!m_state.ModelChoice.empty())
        request.Model = m_state.ModelChoice;
    if (isOwnVisible(Label24))
        request.Color = chosen(ComboBox2);
    const QComboBox* addonLists[] = {TntComboBox1, TntComboBox2, TntComboBox3, TntComboBox4};
    for (std::size_t k = 0; k < request.Addons.size(); ++k)
        request.Addons[k] = chosen(addonLists[k]);

    request.BackupModels = isOwnEnabled(RadioButton4) && RadioButton4->isChecked();
    request.InstallSounds = CheckBox1->isChecked();
    request.BackupSounds = CheckBox2->isChecked();
    request.InstallVehicleTable = CheckBox3->isChecked();
    request.BackupVehicleTable = CheckBox4->isChecked();
    request.CreateGameFolder = createGameFolder;

    request.Lookup = m_state.Catalog;
    request.TextureList = m_state.TextureList;
    // Start-up told of this file's damage already, if it had any.
    request.CarListShown = m_state.CarList.readStamp();
    return request;
}

void TForm1::runWhileWaiting(
    QWidget* owner,
    const std::function<void(platform::FileSystem&, staging::InstallProgress&)>& work)
{
    // Until the run has ended no window of the program takes input or closes; the pages show
    // themselves greyed.
    const BusyGuard::Run busy;
    TabbedNotebook1->setEnabled(false);
    const struct Reenable
    {
        TForm1* form;
        ~Reenable() { form->TabbedNotebook1->setEnabled(true); }
    } reenable{this};

    std::unique_ptr<staging::InstallProgress> shown =
        m_progressFactory ? m_progressFactory()
                          : std::make_unique<ProgressWindow>(owner ? owner : this);
    // The worker's own: the name cache and this run's drive letters are not shared.
    platform::FileSystem fileSystem = m_services.fileSystem;
    runOffWindowThread(*shown,
                       [&](staging::InstallProgress& progress) { work(fileSystem, progress); });
}

platform::Result<job::InstallJobOutcome> TForm1::runInstallJob(const job::InstallJobInput& input)
{
    // The job returns every failure of the game's files; anything it throws is a fault of the
    // program, which the handler's error box shows.
    std::optional<platform::Result<job::InstallJobOutcome>> result;
    runWhileWaiting(nullptr,
                    [&](platform::FileSystem& fileSystem, staging::InstallProgress& progress) {
                        result.emplace(job::InstallJob(fileSystem).run(input, &progress));
                    });
    return std::move(*result);
}

bool TForm1::InstallFiles(bool createGameFolder)
{
    const lang::Language language =
        lang::languageByKey(m_state.LanguageName).value_or(lang::Language::German);
    const auto showFailure = [this, language](const std::string& text) {
        m_services.dialogs.showError(windowFailureText(language, text));
        return false;
    };
    job::ResolvedRequest resolved =
        job::resolveInstallRequest(m_services.fileSystem, installRequest(createGameFolder));
    // The controls offer only what the package and the game folder hold; a refusal means
    // that one of them changed since the page was shown.
    if (resolved.Refusal)
        return showFailure(resolved.Refusal->Reason);
    auto result = runInstallJob(*resolved.Input);
    if (!result)
        return showFailure(result.failure().text());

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
    return true;
}
