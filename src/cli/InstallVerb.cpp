// SPDX-License-Identifier: MIT
#include "cli/InstallVerb.h"

#include "catalogue/Catalogue.h"
#include "cli/PrintedText.h"
#include "gamefolder/GamePath.h"
#include "install/InstallProgress.h"
#include "job/InstallChoices.h"
#include "job/InstallJob.h"
#include "lang/Language.h"
#include "package/PackageListing.h"
#include "package/PackageOptions.h"
#include "package/SetupIni.h"
#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "records/CarList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <ostream>
#include <string_view>

namespace cli {

namespace {

using platform::cp1252ToUtf8;

struct LanguageChoice
{
    lang::Language Texts;
    catalogue::DisplayLanguage Names;
};

std::optional<LanguageChoice> languageOf(std::string_view code)
{
    using catalogue::DisplayLanguage;
    if (code == "de")
        return LanguageChoice{lang::Language::German, DisplayLanguage::German};
    if (code == "en")
        return LanguageChoice{lang::Language::English, DisplayLanguage::English};
    if (code == "cs")
        return LanguageChoice{lang::Language::Czech, DisplayLanguage::Czech};
    if (code == "fr")
        return LanguageChoice{lang::Language::French, DisplayLanguage::French};
    return std::nullopt;
}

// What the options ask for that the package or the catalogue cannot give: exit status 2.
struct Refused
{
    std::string Text;
};

using Names = std::array<std::string_view, catalogue::CatalogRowCount>;

std::string rowText(const Names& names, int row)
{
    return std::to_string(row) + " \"" + cp1252ToUtf8(names[static_cast<std::size_t>(row)]) + "\"";
}

// A catalogue row number, or a display name without regard to case.
int rowOfCar(const std::string& text, const Names& names)
{
    int row = -1;
    const char* end = text.data() + text.size();
    if (const auto [last, error] = std::from_chars(text.data(), end, row);
        !text.empty() && error == std::errc() && last == end) {
        if (row < 0 || row >= catalogue::CatalogRowCount)
            throw Refused{"there is no car row " + text + ": the rows are 0 to " +
                          std::to_string(catalogue::CatalogRowCount - 1)};
        return row;
    }
    const std::string wanted = platform::foldCp1252(platform::utf8ToCp1252(text));
    std::vector<int> equal;
    std::vector<int> containing;
    for (int i = 0; i < catalogue::CatalogRowCount; ++i) {
        const std::string name = platform::foldCp1252(names[static_cast<std::size_t>(i)]);
        if (name == wanted)
            equal.push_back(i);
        else if (!wanted.empty() && name.find(wanted) != std::string::npos)
            containing.push_back(i);
    }
    if (equal.size() == 1)
        return equal.front();
    const std::vector<int>& offered = equal.empty() ? containing : equal;
    std::string complaint = equal.empty() ? "no car is named \"" + text + "\""
                                          : "\"" + text + "\" names more than one row";
    if (!offered.empty()) {
        complaint += equal.empty() ? "; names that contain it:" : ":";
        for (std::size_t i = 0; i < offered.size() && i < 5; ++i)
            complaint += "\n  " + rowText(names, offered[i]);
        if (offered.size() > 5)
            complaint += "\n  (" + std::to_string(offered.size() - 5) + " more)";
    }
    throw Refused{complaint};
}

std::string listed(const std::vector<std::string>& files)
{
    std::string text = "Standard";
    for (const std::string& file : files)
        text += ", " + cp1252ToUtf8(file);
    return text;
}

int entryOf(const std::vector<std::string>& files, const std::optional<std::string>& name,
            const std::string& what)
{
    if (!name)
        return 0;
    if (const auto entry = job::choiceEntry(files, platform::utf8ToCp1252(*name)))
        return *entry;
    throw Refused{what + " \"" + *name + "\" is not in the package; it offers " + listed(files)};
}

// The run's progress on one line of a terminal, rewritten as it goes.
class TerminalProgress final : public install::InstallProgress
{
public:
    explicit TerminalProgress(std::ostream& err) : m_err(err) {}
    ~TerminalProgress() override
    {
        if (m_shown)
            m_err << "\r\033[K" << std::flush;
    }

    void copying(std::string_view, std::uint64_t done, std::uint64_t total) override
    {
        const std::uint64_t percent = total == 0 ? 100 : done * 100 / total;
        if (m_shown && percent == m_percent)
            return;
        m_percent = percent;
        m_shown = true;
        m_err << "\rcarinstaller: copying, " << percent << "% of " << total << " bytes\033[K"
              << std::flush;
    }
    void flushing() override
    {
        m_shown = true;
        m_err << "\rcarinstaller: waiting for the disk\033[K" << std::flush;
    }

private:
    std::ostream& m_err;
    bool m_shown = false;
    std::uint64_t m_percent = 0;
};

// A game path as the lines name it: relative to the game folder where it lies in it.
std::string inGame(const platform::FileSystem& fs, const std::string& gameFolder,
                   const std::string& path)
{
    const std::string base = gamefolder::joinGamePath(gameFolder, "");
    if (path.size() > base.size() && path.starts_with(base))
        return cp1252ToUtf8(path.substr(base.size()));
    return fs.shownText(path).str();
}

std::string rowLine(const records::CarListRow& row)
{
    std::string line = "  " + cp1252ToUtf8(row.Caption);
    for (const std::string& item : row.SubItems)
        line += " | " + cp1252ToUtf8(item);
    return line;
}

} // namespace

int InstallVerb::execute(const InstallOptions& options, const std::string& packageDir,
                         const std::string& gameFolder) const
{
    const auto language = languageOf(options.Language.value_or("de"));
    if (!language) {
        m_err << "carinstaller: --language takes de, en, cs or fr, not \"" << *options.Language
              << "\"\n";
        return 2;
    }
    const lang::UiTexts& texts = lang::uiTexts(language->Texts);
    const Names& names = catalogue::displayNames(language->Names);

    const package::SetupIni setup = package::readSetupIni(m_fs, packageDir);
    if (setup.unusable()) {
        m_err << "carinstaller: " << cp1252ToUtf8(texts[lang::TextSetupIniError]) << " ("
              << m_fs.shownText(packageDir + "setup.ini").str() << ")\n";
        return 1;
    }

    job::InstallJobInput job;
    install::InstallInput& input = job.Install;
    input.GameFolder = gameFolder;
    input.PackageDir = packageDir;
    input.ModelSource = setup.ModelSource;
    input.CrashModelSource = setup.CrashModelSource;
    input.MapFiles = setup.MapFiles;
    job.ModCarName = setup.carName();

    try {
        // The cars: one is the car combo box's choice, several the rows of the multiple
        // selection, lowest first as the list reads them.
        std::vector<int> rows;
        for (const std::string& car : options.Cars) {
            const int row = rowOfCar(car, names);
            if (std::find(rows.begin(), rows.end(), row) != rows.end())
                throw Refused{"car " + rowText(names, row) + " is given twice"};
            rows.push_back(row);
        }
        if (rows.size() == 1) {
            job.Lookup.SelectedIndex = rows.front();
            job.Lookup.SelectCatalogEntry();
        } else {
            std::sort(rows.begin(), rows.end());
            input.SelectedRows = rows;
        }
        const int chosen = rows.size() == 1 ? rows.front() : -1;
        if (!job::carChosen(input.SelectedRows, chosen))
            throw Refused{cp1252ToUtf8(texts[lang::TextIncompleteInput]) +
                          (rows.size() == 1 ? " (row " + rowText(names, chosen) +
                                                  " is no car but a make header or separator)"
                                            : " (none of the rows is a car)")};
        input.CurrentEntry = job.Lookup.CurrentEntry;
        job::chooseRecordedCars(job, chosen, [&names](int row) {
            return std::string(names[static_cast<std::size_t>(row)]);
        });

        const std::vector<std::string> models = package::alternativeModels(m_fs, packageDir);
        if (options.Model && models.empty() && *options.Model != "Standard")
            throw Refused{"--model: the package has no alternative models (folder cars)"};
        if (const int model = entryOf(models, options.Model, "--model"); model > 0)
            input.ModelSource = packageDir + "cars\\" + models[static_cast<std::size_t>(model - 1)];

        const std::vector<std::string> variants = package::colorVariants(m_fs, packageDir);
        if (options.Color && variants.empty() && *options.Color != "Standard")
            throw Refused{"--color: the package has no colour variants (folder color)"};
        job::chooseColorVariant(input, variants, entryOf(variants, options.Color, "--color"));

        const auto questions = package::readAddonColorQuestions(m_fs, packageDir);
        for (std::size_t k = 0; k < input.AddonColors.size(); ++k) {
            const auto files = k < questions.size()
                                   ? package::addonColorFiles(m_fs, packageDir, questions[k])
                                   : std::nullopt;
            const std::string option = "--addon " + std::to_string(k + 1);
            if (!files) {
                if (options.Addons[k])
                    throw Refused{option + ": the package asks no add-on colour question " +
                                  std::to_string(k + 1)};
                continue;
            }
            input.AddonColors[k] = job::addonColorSelection(
                questions[k].target, *files, entryOf(*files, options.Addons[k], option));
        }

        const package::PackageOptions offered = package::detectPackageOptions(m_fs, packageDir);
        if (options.Sounds && !offered.hasSounds)
            throw Refused{"--sounds: the package has no sounds"};
        if (options.Vehicles && !offered.hasVehiclesBin)
            throw Refused{"--vehicles: the package has no vehicle table (tables\\vehicles.bin)"};
    } catch (const Refused& refused) {
        m_err << "carinstaller: " << refused.Text << "\n";
        return 2;
    }

    // The backups as the window offers them: only for what the game folder holds.
    const auto cars = job::carsToReplace(input.SelectedRows, input.CurrentEntry);
    const auto offer = [this](bool asked, bool offered, const char* what) {
        if (asked && !offered)
            m_err << "carinstaller: note: " << what << "; going on without that backup\n";
        return asked && offered;
    };
    input.BackupModels = offer(options.Backup, job::stockModelInGame(m_fs, gameFolder, cars),
                               "no car to be replaced has its stock model in the game folder");
    input.InstallSounds = options.Sounds;
    input.BackupSounds = offer(options.BackupSounds, job::stockSoundInGame(m_fs, gameFolder, cars),
                               "no car to be replaced has a stock sound in the game folder");
    input.InstallVehicleTable = options.Vehicles;
    input.BackupVehicleTable =
        offer(options.BackupVehicles,
              m_fs.fileExists(gamefolder::joinGamePath(gameFolder, "tables\\vehicles.bin")),
              "the game folder has no tables\\vehicles.bin");

    if (!m_fs.folderExists(gameFolder)) {
        if (!options.Create) {
            m_err << "carinstaller: there is no game folder " << m_fs.shownText(gameFolder).str()
                  << "\nGive --create to make it, with its models and maps folders (it then "
                     "gets the car but no car list)\n";
            return 1;
        }
        job.CreateGameFolder = true;
    }

    if (options.DryRun)
        return printPlan(job);

    std::optional<TerminalProgress> progress;
    if (m_showProgress)
        progress.emplace(m_err);
    auto result = job::InstallJob(m_fs).run(job, progress ? &*progress : nullptr);
    progress.reset();
    if (!result) {
        m_err << "carinstaller: " << printedText(m_fs, result.failure().text()) << "\n";
        return 1;
    }
    const job::InstallJobOutcome& outcome = result.value();
    for (const install::WrittenFile& file : outcome.Written) {
        const char* kind = file.Kind == install::CopyKind::Backup ? "backup  "
                           : file.Existed                         ? "replaced"
                                                                  : "new     ";
        m_out << kind << "  " << inGame(m_fs, gameFolder, file.Target) << "\n";
    }
    if (outcome.CarListNotice)
        m_err << "carinstaller: note: " << printedText(m_fs, *outcome.CarListNotice) << "\n";
    m_out << "Installed " << cp1252ToUtf8(job.ModCarName) << " into "
          << m_fs.shownText(gameFolder).str() << "; carinstaller --undo " << outcome.UndoRecord
          << " puts it back.\n";
    return 0;
}

int InstallVerb::printPlan(const job::InstallJobInput& job) const
{
    const std::string& game = job.Install.GameFolder;
    auto planned = job::planInstallJob(m_fs, job);
    if (!planned) {
        platform::Failure failure = planned.failure();
        if (failure.Summary == "Nothing was installed; the game's files are as they were.")
            failure.Summary = "Nothing would be installed; the game's files are as they are.";
        m_err << "carinstaller: the installation would fail: " << printedText(m_fs, failure.text())
              << "\n";
        return 1;
    }
    const job::InstallJobPlan& plan = planned.value();
    m_out << "Dry run: nothing is changed. The installation into " << m_fs.shownText(game).str()
          << " would\n";

    std::vector<std::string> folders;
    for (const std::string& folder : plan.Files.Folders) {
        if (!m_fs.folderExists(folder))
            folders.push_back(folder);
    }
    // The undo record's own folders.
    for (const char* folder : {"carchanger", "carchanger\\undo"}) {
        const std::string path = gamefolder::joinGamePath(game, folder);
        if (!m_fs.folderExists(path) &&
            std::find(folders.begin(), folders.end(), path) == folders.end())
            folders.push_back(path);
    }
    for (const std::string& folder : folders)
        m_out << "create folder  " << inGame(m_fs, game, folder) << "\n";

    // Which game files are kept in install_backup first.
    std::map<std::string, std::string> backedUp;
    for (const install::PlannedCopy& copy : plan.Files.Copies) {
        if (copy.File.Kind == install::CopyKind::Backup)
            backedUp[platform::foldCp1252(copy.Source)] = inGame(m_fs, game, copy.File.Target);
    }
    std::uint64_t kept = 0;
    std::size_t keptFiles = 0;
    for (const install::PlannedCopy& copy : plan.Files.Copies) {
        const std::string target = inGame(m_fs, game, copy.File.Target);
        if (copy.File.Existed) {
            std::error_code error;
            const auto size = std::filesystem::file_size(copy.File.HostTarget, error);
            kept += error ? 0 : size;
            ++keptFiles;
        }
        m_out << (copy.File.Existed ? "replaced  " : "new       ") << target;
        if (copy.File.Kind == install::CopyKind::Backup)
            m_out << "  (backup of " << inGame(m_fs, game, copy.Source) << ")";
        const auto backup = backedUp.find(platform::foldCp1252(copy.File.Target));
        if (backup != backedUp.end())
            m_out << "  backed up to " << backup->second;
        m_out << "  " << copy.Size << " bytes\n";
    }

    if (plan.CarList) {
        m_out << "Car list " << inGame(m_fs, game, std::string(records::CarListFileName))
              << " before:\n";
        if (plan.CarListBefore->empty())
            m_out << "  (no rows)\n";
        for (const records::CarListRow& row : *plan.CarListBefore)
            m_out << rowLine(row) << "\n";
        m_out << "after:\n";
        for (const records::CarListRow& row : *plan.CarList)
            m_out << rowLine(row) << "\n";
        std::string lines;
        for (const std::string& line : plan.TextureListLines)
            lines += (lines.empty() ? "" : ", ") + cp1252ToUtf8(line);
        for (const int index : plan.TextureLists)
            m_out << "Texture list carchanger\\cars\\" << index
                  << ".txt: " << (lines.empty() ? "(empty)" : lines) << "\n";
    } else {
        m_out << "No car list is written"
              << (job.CreateGameFolder ? ": the game folder is new.\n" : ".\n");
    }
    if (plan.CarListNotice)
        m_out << "Note: " << printedText(m_fs, *plan.CarListNotice) << "\n";
    m_out << "Undo record: the previous content of " << keptFiles << " file"
          << (keptFiles == 1 ? "" : "s") << ", " << kept
          << " bytes (kept as second names of the files where the file system allows)\n";
    return 0;
}

} // namespace cli
