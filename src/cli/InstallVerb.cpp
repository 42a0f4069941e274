// SPDX-License-Identifier: MIT
#include "cli/InstallVerb.h"

#include "catalogue/Catalogue.h"
#include "cli/PrintedText.h"
#include "gamefolder/GamePath.h"
#include "install/InstallProgress.h"
#include "job/InstallJob.h"
#include "job/InstallRequest.h"
#include "lang/Language.h"
#include "package/PackageListing.h"
#include "package/PackageOptions.h"
#include "package/SetupIni.h"
#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/JobTexts.h"
#include "records/CarList.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <ostream>
#include <string_view>

namespace cli {

namespace {

using platform::cp1252ToUtf8;

// Turns the options of --install into a job request, has it resolved against the package, and then
// either runs the install job or prints its plan. InstallVerb::execute checks the language first,
// then setup.ini, the car names, the resolved request and the game folder; the first check that
// fails ends the run with its exit code. A dry run branches off after these checks, so it is
// refused for the same reasons as a real one. Results go to m_out; failures, notes and progress go
// to m_err. The job's messages and names are Windows-1252 and are converted on their way to either
// stream.
struct LanguageChoice
{
    lang::Language Texts;
    catalogue::DisplayLanguage Names;
};

// The match is exact, so "DE" gives nullopt. One code sets two separate enums, the one for the
// messages and the one for the car names, which keeps both in the same language.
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

// A refusal of the request as the terminal words it: the option that asked for the part.
std::string refusalText(const job::RequestRefusal& refusal, const lang::UiTexts& texts)
{
    const std::string reason = cp1252ToUtf8(refusal.Reason);
    std::string option;
    switch (refusal.Part) {
    // No single option is at fault here, so the general text comes first with the reason in
    // brackets, and the function returns before the option prefix is put on.
    case job::RequestPart::NoCar:
        return cp1252ToUtf8(texts[lang::TextIncompleteInput]) + " (" + reason + ")";
    case job::RequestPart::Cars:
        return reason;
    case job::RequestPart::Model:
        option = "--model";
        break;
    case job::RequestPart::Color:
        option = "--color";
        break;
    case job::RequestPart::Addon:
        // refusal.Addon counts from 0 and the option from 1: index 0 is printed as "--addon 1".
        option = "--addon " + std::to_string(refusal.Addon + 1);
        break;
    case job::RequestPart::Sounds:
        option = "--sounds";
        break;
    case job::RequestPart::VehicleTable:
        option = "--vehicles";
        break;
    }
    // A reason that starts with the value given follows the option as its argument.
    return option + (reason.starts_with('"') ? " " : ": ") + reason;
}

// The run's progress on one line of a terminal, rewritten as it goes.
class TerminalProgress final : public install::InstallProgress
{
public:
    explicit TerminalProgress(std::ostream& err) : m_err(err) {}
    ~TerminalProgress() override
    {
        // The carriage return and the erase sequence clear the progress line, so that the next
        // message starts on an empty one. Without a line shown nothing is written.
        if (m_shown)
            m_err << "\r\033[K" << std::flush;
    }

    void copying(std::string_view, std::uint64_t done, std::uint64_t total) override
    {
        // Multiplying before dividing keeps the integer division useful: 50 of 200 bytes gives
        // 5000 / 200 = 25, while 50 / 200 would give 0. A total of 0 counts as complete and avoids
        // the division by zero.
        const std::uint64_t percent = total == 0 ? 100 : done * 100 / total;
        // The line is rewritten only when the whole percentage changes, however often the job
        // reports. m_shown lets the first call through even at 0 percent, which equals the initial
        // m_percent.
        if (m_shown && percent == m_percent)
            return;
        m_percent = percent;
        m_shown = true;
        m_err << "\rcarinstaller: copying, " << percent << "% of " << total << " bytes\033[K"
              << std::flush;
    }
    void flushing() override
    {
        // Set here as well, so that the destructor clears the line even when no copy was reported
        // before.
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
    // The comparison is by bytes, so a path that spells the game folder differently is shown
    // whole. So is a path equal to the base, since cutting it would leave no text.
    if (path.size() > base.size() && path.starts_with(base))
        return cp1252ToUtf8(path.substr(base.size()));
    return fs.shownText(path).str();
}

// Caption "A" with the sub-items "B" and "C" becomes "  A | B | C".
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
        // Only a value that was given can fail, because the default "de" is accepted;
        // options.Language therefore holds a value here.
        m_err << "carinstaller: --language takes de, en, cs or fr, not \"" << *options.Language
              << "\"\n";
        return 2;
    }
    const lang::UiTexts& texts = lang::uiTexts(language->Texts);

    const package::SetupIni setup = package::readSetupIni(m_fs, packageDir);
    if (setup.unusable()) {
        // The file name is appended directly, so packageDir has to end with its separator.
        m_err << "carinstaller: " << cp1252ToUtf8(texts[lang::TextSetupIniError]) << " ("
              << m_fs.shownText(packageDir + "setup.ini").str() << ")\n";
        return 1;
    }

    job::InstallRequest request;
    request.PackageDir = packageDir;
    request.GameFolder = gameFolder;
    request.Setup = setup;
    request.CarNames = language->Names;
    // One car is the car combo box's choice, several the rows of the multiple selection.
    for (const std::string& car : options.Cars) {
        // The name is looked up with the display language chosen above, so --language has to be
        // settled first. The first name that fails ends the run.
        auto row = job::carRowByName(platform::utf8ToCp1252(car), language->Names);
        if (!row) {
            m_err << "carinstaller: " << cp1252ToUtf8(row.failure().Summary) << "\n";
            return 2;
        }
        request.Cars.push_back(row.value());
    }
    // One car gives false, three give true. No car also counts as multiple, with an empty list.
    request.Multiple = request.Cars.size() != 1;
    // Keeps an option that was not given apart from one given with an empty text: the first stays
    // nullopt, the second becomes an empty string.
    const auto named = [](const std::optional<std::string>& value) {
        return value ? std::optional(platform::utf8ToCp1252(*value)) : std::nullopt;
    };
    request.Model = named(options.Model);
    request.Color = named(options.Color);
    // One index serves both arrays, so the request may have no more add-on entries than the four
    // of InstallOptions.
    for (std::size_t k = 0; k < request.Addons.size(); ++k)
        request.Addons[k] = named(options.Addons[k]);
    request.BackupModels = options.Backup;
    request.InstallSounds = options.Sounds;
    request.BackupSounds = options.BackupSounds;
    request.InstallVehicleTable = options.Vehicles;
    request.BackupVehicleTable = options.BackupVehicles;
    const bool gameThere = m_fs.folderExists(gameFolder);
    // --create has no effect on a folder that exists: the flag is set only when the folder is
    // missing and the option was given.
    request.CreateGameFolder = !gameThere && options.Create;

    job::ResolvedRequest resolved = job::resolveInstallRequest(m_fs, request);
    // Has to be tested before resolved.Input is dereferenced below.
    if (resolved.Refusal) {
        m_err << "carinstaller: " << refusalText(*resolved.Refusal, texts) << "\n";
        return 2;
    }
    // The backups as the window offers them: only for what the game folder holds.
    for (const std::string& dropped : resolved.DroppedBackups)
        m_err << "carinstaller: note: " << cp1252ToUtf8(dropped)
              << "; going on without that backup\n";
    const job::InstallJobInput& job = *resolved.Input;

    // Comes after the request is resolved, so options that do not fit are reported with 2 before a
    // missing folder is reported with 1. It also stands before the dry run, which needs --create
    // for a missing folder too.
    if (!gameThere && !options.Create) {
        m_err << "carinstaller: there is no game folder " << m_fs.shownText(gameFolder).str()
              << "\nGive --create to make it, with its models and maps folders (it then "
                 "gets the car but no car list)\n";
        return 1;
    }

    if (options.DryRun)
        return printPlan(job);

    // Stays empty when no progress is wanted; the job then gets a null pointer and the terminal no
    // control sequences.
    std::optional<TerminalProgress> progress;
    if (m_showProgress)
        progress.emplace(m_err);
    auto result = job::InstallJob(m_fs).run(job, progress ? &*progress : nullptr);
    // Destroying the object clears its line. This has to happen before the failure or the list of
    // files is printed, or their first line would be written behind the progress text.
    progress.reset();
    if (!result) {
        m_err << "carinstaller: " << printedText(m_fs, result.failure().text()) << "\n";
        return 1;
    }
    const job::InstallJobOutcome& outcome = result.value();
    for (const install::WrittenFile& file : outcome.Written) {
        // Backup is tested first, so a backup that overwrote an older one is still listed as
        // "backup". The three words are padded to eight characters to keep the paths in one
        // column.
        const char* kind = file.Kind == install::CopyKind::Backup ? "backup  "
                           : file.Existed                         ? "replaced"
                                                                  : "new     ";
        m_out << kind << "  " << inGame(m_fs, gameFolder, file.Target) << "\n";
    }
    // A notice about the car list does not make the run fail: the exit code stays 0.
    if (outcome.CarListNotice)
        m_err << "carinstaller: note: " << printedText(m_fs, *outcome.CarListNotice) << "\n";
    m_out << "Installed " << cp1252ToUtf8(job.ModCarName) << " into "
          << m_fs.shownText(gameFolder).str() << "; carinstaller --undo " << outcome.UndoRecord
          << " puts it back.\n";
    return 0;
}

// Plans from the same InstallJobInput that a real run gets, and prints the plan in sections:
// folders, copies, car list, undo record. A plan that fails is reported as an installation that
// would fail, with 1.
int InstallVerb::printPlan(const job::InstallJobInput& job) const
{
    const std::string& game = job.Install.GameFolder;
    auto planned = job::planInstallJob(m_fs, job);
    if (!planned) {
        // A copy, so that its summary can be put in the conditional for a dry run. Only a summary
        // equal to NothingInstalled is exchanged; other texts stay as they are.
        platform::Failure failure = planned.failure();
        if (failure.Summary == platform::NothingInstalled)
            failure.Summary = platform::NothingWouldBeInstalled;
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
    // Record folders are added only if they are missing on disk and not in the list yet, so a
    // folder that both lists name is printed once.
    for (const std::string& folder : plan.RecordFolders) {
        if (!m_fs.folderExists(folder) &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const std::string& folder : folders)
        m_out << "create folder  " << inGame(m_fs, game, folder) << "\n";

    // Which game files are kept in install_backup first.
    std::map<std::string, std::string> backedUp;
    // A first pass over all copies, so that the second can name a file's backup wherever the
    // backup stands in the list. The key is the backup's source, which is the game file about to
    // be replaced.
    for (const install::PlannedCopy& copy : plan.Files.Copies) {
        if (copy.File.Kind == install::CopyKind::Backup)
            backedUp[platform::foldCp1252(copy.Source)] = inGame(m_fs, game, copy.File.Target);
    }
    for (const install::PlannedCopy& copy : plan.Files.Copies) {
        const std::string target = inGame(m_fs, game, copy.File.Target);
        m_out << (copy.File.Existed ? "replaced  " : "new       ") << target;
        if (copy.File.Kind == install::CopyKind::Backup)
            m_out << "  (backup of " << inGame(m_fs, game, copy.Source) << ")";
        // Both sides are folded, so "CAR.4ds" as a backup's source and "car.4ds" as a copy's
        // target meet.
        const auto backup = backedUp.find(platform::foldCp1252(copy.File.Target));
        if (backup != backedUp.end())
            m_out << "  backed up to " << backup->second;
        m_out << "  " << copy.Size << " bytes\n";
    }

    // CarListBefore is dereferenced without a test of its own, so a plan that sets CarList has to
    // set it too.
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
        // Joined once, because each texture list below is shown with the same lines: "a" and "b"
        // become "a, b".
        std::string lines;
        for (const std::string& line : plan.TextureListLines)
            lines += (lines.empty() ? "" : ", ") + cp1252ToUtf8(line);
        for (const int index : plan.TextureLists)
            m_out << "Texture list carchanger\\cars\\" << index
                  << ".txt: " << (lines.empty() ? "(empty)" : lines) << "\n";
    } else {
        // The reason is added only when the job creates the game folder; otherwise the sentence
        // ends without one.
        m_out << "No car list is written"
              << (job.CreateGameFolder ? ": the game folder is new.\n" : ".\n");
    }
    if (plan.CarListNotice)
        m_out << "Note: " << printedText(m_fs, *plan.CarListNotice) << "\n";
    m_out << "Undo record: the previous content of " << plan.KeptFiles << " file"
          << (plan.KeptFiles == 1 ? "" : "s") << ", " << plan.KeptBytes
          << " bytes (kept as second names of the files where the file system allows)\n";
    return 0;
}

} // namespace cli
