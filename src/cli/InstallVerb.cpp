// SPDX-License-Identifier: MIT
#include "cli/InstallVerb.h"

#include "catalogue/Catalogue.h"
#include "cli/PrintedText.h"
#include "gamefolder/GamePath.h"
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
#include "staging/InstallProgress.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <ostream>
#include <string_view>

namespace cli {

namespace {

using platform::cp1252ToUtf8;

// A refusal of the request as the terminal words it: the option that asked for the part.
std::string refusalText(const job::RequestRefusal& refusal)
{
    const std::string& reason = refusal.Reason;
    std::string option;
    switch (refusal.Part) {
    case job::RequestPart::NoCar:
        // A missing car or a wrong one is worded by the reason alone; the other parts put the
        // option in front of it.
        return reason;
    case job::RequestPart::Cars:
        return reason;
    case job::RequestPart::Model:
        option = "--model";
        break;
    case job::RequestPart::Color:
        option = "--color";
        break;
    case job::RequestPart::Addon:
        // Addon counts from 0, the option from 1: index 2 is reported as "--addon 3".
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
class TerminalProgress final : public staging::InstallProgress
{
public:
    explicit TerminalProgress(std::ostream& err) : m_err(err) {}
    ~TerminalProgress() override
    {
        // Wipes the progress line so that the next message starts on an empty one. When nothing
        // was shown, no control sequence is written either.
        if (m_shown)
            m_err << "\r\033[K" << std::flush;
    }

    void copying(std::string_view, std::uint64_t done, std::uint64_t total) override
    {
        // An empty total counts as done, which also avoids a division by zero. The division rounds
        // down, so 999 of 1000 bytes is still 99%, and 100% appears only once done reaches total.
        const std::uint64_t percent = total == 0 ? 100 : done * 100 / total;
        // Redraws only when the whole percentage changes, however often the job reports. m_shown
        // is tested too because m_percent starts at 0, and a first report of 0% would otherwise be
        // taken for a repeat.
        if (m_shown && percent == m_percent)
            return;
        m_percent = percent;
        m_shown = true;
        // The return goes back to the start of the line, and the erase at the end removes what a
        // longer earlier text leaves behind.
        m_err << "\rcarinstaller: copying, " << percent << "% of " << total << " bytes\033[K"
              << std::flush;
    }
    void flushing() override
    {
        // Set here as well, so that the destructor wipes the line even when no copying was
        // reported before.
        m_shown = true;
        m_err << "\rcarinstaller: waiting for the disk\033[K" << std::flush;
    }

private:
    std::ostream& m_err;
    // Whether the terminal line may hold text that the destructor has to wipe.
    bool m_shown = false;
    std::uint64_t m_percent = 0;
};

// A game path as the lines name it: relative to the game folder where it lies in it, with
// '/' as every path the terminal prints.
std::string inGame(const platform::FileSystem& fs, const std::string& gameFolder,
                   const std::string& path)
{
    const std::string base = gamefolder::joinGamePath(gameFolder, "");
    // The size test keeps the folder itself out, since cutting off the base would leave nothing to
    // print. The comparison is by exact bytes: a path that spells the folder in another letter
    // case falls through and is printed in full.
    if (path.size() > base.size() && path.starts_with(base))
        return hostSeparators(cp1252ToUtf8(path.substr(base.size())));
    return printedText(fs, path);
}

std::string rowLine(const records::CarListRow& row)
{
    // Caption first, then the sub-items in their order: a row with two of them reads "  Caption |
    // first | second".
    std::string line = "  " + cp1252ToUtf8(row.Caption);
    for (const std::string& item : row.SubItems)
        line += " | " + cp1252ToUtf8(item);
    return line;
}

} // namespace

// Checks run from the package to the options to the game folder, and only then is anything planned
// or installed. An option that does not fit is thus answered with 2 even when the game folder is
// missing too.
int InstallVerb::execute(const InstallOptions& options, const std::string& packageDir,
                         const std::string& gameFolder) const
{
    // The command line has refused a language it does not know.
    const lang::Language language =
        job::languageOfCode(options.Language.value_or("de")).value_or(lang::Language::German);

    const package::SetupIni setup = package::readSetupIni(m_fs, packageDir);
    if (setup.unusable()) {
        printFailure(m_err, m_fs,
                     "the package's setup.ini cannot be read or names no model: " + packageDir +
                         "setup.ini");
        return 1;
    }

    job::InstallRequest request;
    request.PackageDir = packageDir;
    request.GameFolder = gameFolder;
    request.Setup = setup;
    request.CarNames = language;
    // One car is the car combo box's choice, several the rows of the multiple selection.
    for (const std::string& car : options.Cars) {
        auto row = job::carRowByName(platform::utf8ToCp1252(car), language);
        if (!row) {
            // The hint below is left out when the value consists of digits and minus signs only:
            // "-5" gets the failure alone, "Torvane X" gets both lines.
            printFailure(m_err, m_fs, row.failure().text());
            // A name that matched no one row: where to find them all.
            if (car.find_first_not_of("-0123456789") != std::string::npos)
                m_err << "carinstaller --list-cars lists every row with its name and model\n";
            return 2;
        }
        // Rows are kept in the order typed, and a car given twice is added twice here.
        request.Cars.push_back(row.value());
    }
    request.Multiple = request.Cars.size() != 1;
    // An option that was not given stays absent instead of turning into an empty text, so the two
    // remain distinct in the request.
    const auto named = [](const std::optional<std::string>& value) {
        return value ? std::optional(platform::utf8ToCp1252(*value)) : std::nullopt;
    };
    request.Model = named(options.Model);
    request.Color = named(options.Color);
    // options.Addons has four entries and is indexed without a check, so the request must not have
    // more.
    for (std::size_t k = 0; k < request.Addons.size(); ++k)
        request.Addons[k] = named(options.Addons[k]);
    request.BackupModels = options.Backup;
    request.InstallSounds = options.Sounds;
    request.BackupSounds = options.BackupSounds;
    request.InstallVehicleTable = options.Vehicles;
    request.BackupVehicleTable = options.BackupVehicles;
    const bool gameThere = m_fs.folderExists(gameFolder);
    // With --create on a folder that is already there, this stays false and the run is an ordinary
    // installation.
    request.CreateGameFolder = !gameThere && options.Create;

    job::ResolvedRequest resolved = job::resolveInstallRequest(m_fs, request);
    // The refusal has to be tested before Input is dereferenced below.
    if (resolved.Refusal) {
        printFailure(m_err, m_fs, refusalText(*resolved.Refusal));
        return 2;
    }
    // The backups as the window offers them: only for what the game folder holds.
    for (const std::string& dropped : resolved.DroppedBackups)
        printFailure(m_err, m_fs, "note: " + dropped + "; going on without that backup");
    // A reference into resolved, which must therefore live until the job has run and the result is
    // printed.
    const job::InstallJobInput& job = *resolved.Input;

    if (!gameThere && !options.Create) {
        printFailure(m_err, m_fs, "there is no game folder " + gameFolder);
        m_err << "Give --create to make it, with its models and maps folders (it then "
                 "gets the car but no car list)\n";
        return 1;
    }

    // Branches off after all the checks above, so a dry run gives the same refusals and exit codes
    // as a real one up to this point.
    if (options.DryRun)
        return printPlan(job);

    std::optional<TerminalProgress> progress;
    if (m_showProgress)
        progress.emplace(m_err);
    auto result = job::InstallJob(m_fs).run(job, progress ? &*progress : nullptr);
    // Ends the progress line before anything else is printed; otherwise the failure or the file
    // list would run into it.
    progress.reset();
    if (!result) {
        printFailure(m_err, m_fs, result.failure().text());
        return 1;
    }
    const job::InstallJobOutcome& outcome = result.value();
    for (const staging::WrittenFile& file : outcome.Written) {
        // A backup is listed as such even when it replaced an older file. The words are padded to
        // eight characters so that the paths line up.
        const char* kind = file.Kind == staging::CopyKind::Backup ? "backup  "
                           : file.Existed                         ? "replaced"
                                                                  : "new     ";
        m_out << kind << "  " << inGame(m_fs, gameFolder, file.Target) << "\n";
    }
    // Only a note: the installation stands and the exit code stays 0.
    if (outcome.CarListNotice)
        printFailure(m_err, m_fs, "note: " + *outcome.CarListNotice);
    m_out << "Installed " << cp1252ToUtf8(job.ModCarName) << " into "
          << printedText(m_fs, gameFolder) << "; carinstaller --undo " << outcome.UndoRecord
          << " puts it back.\n";
    return 0;
}

int InstallVerb::printPlan(const job::InstallJobInput& job) const
{
    const std::string& game = job.Install.GameFolder;
    // Plans from the same input that run would get.
    auto planned = job::planInstallJob(m_fs, job);
    if (!planned) {
        // Copied so that the summary can be reworded: one that says nothing was installed would
        // mislead where no installation was tried. Other summaries stay as they are.
        platform::Failure failure = planned.failure();
        if (failure.Summary == platform::NothingInstalled)
            failure.Summary = platform::NothingWouldBeInstalled;
        printFailure(m_err, m_fs, "the installation would fail: " + failure.text());
        return 1;
    }
    const job::InstallJobPlan& plan = planned.value();
    m_out << "Dry run: nothing is changed. The installation into " << printedText(m_fs, game)
          << " would\n";

    std::vector<std::string> folders;
    for (const std::string& folder : plan.Files.Folders) {
        if (!m_fs.folderExists(folder))
            folders.push_back(folder);
    }
    for (const std::string& folder : plan.RecordFolders) {
        // A folder that both lists name is printed once.
        if (!m_fs.folderExists(folder) &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const std::string& folder : folders)
        m_out << "create folder  " << inGame(m_fs, game, folder) << "\n";

    // Which game files are kept in install_backup first.
    std::map<std::string, std::string> backedUp;
    // A pass of its own, so that the map is complete before the next loop looks up targets,
    // wherever the backups stand in the plan. The keys are case-folded, so a source and a target
    // that differ only in letter case still meet.
    for (const staging::PlannedCopy& copy : plan.Files.Copies) {
        if (copy.File.Kind == staging::CopyKind::Backup)
            backedUp[platform::foldCp1252(copy.Source)] = inGame(m_fs, game, copy.File.Target);
    }
    for (const staging::PlannedCopy& copy : plan.Files.Copies) {
        const std::string target = inGame(m_fs, game, copy.File.Target);
        // Unlike the list after a real run, the first column tells only whether the target exists;
        // a backup is marked behind its path.
        m_out << (copy.File.Existed ? "replaced  " : "new       ") << target;
        if (copy.File.Kind == staging::CopyKind::Backup)
            m_out << "  (backup of " << inGame(m_fs, game, copy.Source) << ")";
        const auto backup = backedUp.find(platform::foldCp1252(copy.File.Target));
        if (backup != backedUp.end())
            m_out << "  backed up to " << backup->second;
        m_out << "  " << copy.Size << " bytes\n";
    }

    if (plan.CarList) {
        m_out << "Car list " << hostSeparators(std::string(records::CarListFileName))
              << " before:\n";
        // Relies on the plan holding the earlier rows whenever it holds the new ones.
        if (plan.CarListBefore->empty())
            m_out << "  (no rows)\n";
        for (const records::CarListRow& row : *plan.CarListBefore)
            m_out << rowLine(row) << "\n";
        m_out << "after:\n";
        for (const records::CarListRow& row : *plan.CarList)
            m_out << rowLine(row) << "\n";
        // Joined once, as each texture list named below is shown with the same lines.
        std::string lines;
        for (const std::string& line : plan.TextureListLines)
            lines += (lines.empty() ? "" : ", ") + cp1252ToUtf8(line);
        for (const int index : plan.TextureLists)
            m_out << "Texture list carchanger/cars/" << index
                  << ".txt: " << (lines.empty() ? "(empty)" : lines) << "\n";
    } else {
        m_out << "No car list is written"
              << (job.CreateGameFolder ? ": the game folder is new.\n" : ".\n");
    }
    // Part of the plan here and so on standard output, while a real run sends its notice to
    // standard error.
    if (plan.CarListNotice)
        m_out << "Note: " << printedText(m_fs, *plan.CarListNotice) << "\n";
    m_out << "Undo record: the previous content of " << plan.KeptFiles << " file"
          << (plan.KeptFiles == 1 ? "" : "s") << ", " << plan.KeptBytes
          << " bytes (kept as second names of the files where the file system allows)\n";
    return 0;
}

} // namespace cli
