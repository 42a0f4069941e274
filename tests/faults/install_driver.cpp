// SPDX-License-Identifier: MIT
// A command-line stand-in for the wizard's finish action, for the fault-injection script: reads
// the package as start-up does and runs the installation with its records and undo record
// through the same core entry as the window, on plain values instead of the window's controls.
//
//   install_driver install PREFIX PACKAGE GAME_FOLDER [options]
//       --car N          the car combo box's choice (single mode, and the multiple mode's car)
//       --rows A,B,...   rows selected for multiple mode
//       --backup-models --sounds --backup-sounds --table --backup-table
//       --color K        entry K of the colour variants (0 "Standard")
//       --addon K        entry K of every add-on colour list that is shown
//       --vanish NAME    remove the package file NAME once the run starts writing
//       --phases FILE    append the wall-clock times (ns) at which the run writes its undo
//                        record, starts swapping files in and ends, to aim kills at them
//   install_driver entry N        the stock file names of catalogue row N, one per line
//   install_driver carlist FILE   the rows of a car list file, one per line, or its fault
//
// Exit status: 0 installed and recorded, 1 the run reported an error (printed), 3 the package
// is unusable, 2 wrong usage.
#include "catalogue/Catalogue.h"
#include "job/InstallJob.h"
#include "job/InstallRequest.h"
#include "package/PackageListing.h"
#include "package/SetupIni.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "records/CarList.h"
#include "records/CarListFormat.h"
#include "staging/InstallProgress.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

int usage()
{
    std::cerr << "usage: install_driver install PREFIX PACKAGE GAME_FOLDER [options] | "
                 "entry N | carlist FILE\n";
    return 2;
}

int printEntry(int index)
{
    const auto entry = catalogue::entryOfRow(index);
    for (const std::string* name :
         {&entry.PrimaryModel, &entry.SecondaryModel, &entry.CrashModel, &entry.SoundOn,
          &entry.SoundOff, &entry.Sound0, &entry.Sound1, &entry.HornSound})
        std::cout << *name << "\n";
    return 0;
}

int printCarList(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cout << "missing\n";
        return 0;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto decoded = records::decodeCarList(bytes.str());
    if (decoded.Status != records::CarListDecode::Complete)
        std::cout << (decoded.Status == records::CarListDecode::Damaged ? "damaged\n"
                                                                        : "not a car list\n");
    for (const auto& row : decoded.Rows) {
        std::cout << row.ImageIndex << "|" << row.Caption;
        for (const auto& item : row.SubItems)
            std::cout << "|" << item;
        std::cout << "\n";
    }
    return 0;
}

// Removes a package file as soon as the run starts writing: it was there when the run made
// its plan, and is gone when its bytes are to be copied.
class VanishingSource final : public staging::InstallProgress
{
public:
    explicit VanishingSource(std::filesystem::path file) : m_file(std::move(file)) {}

    void copying(std::string_view, std::uint64_t, std::uint64_t) override
    {
        if (!m_done)
            std::filesystem::remove(m_file);
        m_done = true;
    }
    void flushing() override {}

private:
    std::filesystem::path m_file;
    bool m_done = false;
};

// Notes the moments of the run in a file when asked to.
void notePhase(const std::string& phaseFile, std::string_view phase)
{
    if (phaseFile.empty())
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::ofstream(phaseFile, std::ios::app)
        << phase << " " << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
        << "\n";
}

struct Options
{
    std::filesystem::path prefix;
    std::filesystem::path package;
    std::string gameFolder;
    int car = -1;
    std::vector<int> rows;
    bool backupModels = false, sounds = false, backupSounds = false;
    bool table = false, backupTable = false;
    int color = -1;
    int addon = -1;
    std::string vanish;
    std::string phases;
};

std::vector<int> numbers(const std::string& list)
{
    std::vector<int> values;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        values.push_back(std::atoi(item.c_str()));
    return values;
}

int runInstallation(const Options& options)
{
    platform::FileSystem fs(options.prefix, std::filesystem::current_path());
    const std::string packageDir = fs.wizardFolderOf(options.package);
    const auto setup = package::readSetupIni(fs, packageDir);
    if (setup.unusable()) {
        std::cout << "unusable package\n";
        return 3;
    }
    job::InstallRequest request;
    request.PackageDir = packageDir;
    request.GameFolder = options.gameFolder;
    request.Setup = setup;
    request.BackupModels = options.backupModels;
    request.InstallSounds = options.sounds;
    request.BackupSounds = options.backupSounds;
    request.InstallVehicleTable = options.table;
    request.BackupVehicleTable = options.backupTable;

    // Entry K of a list that offers "Standard" and then the files, by its name; entry 0 (and
    // no entry) is what comes with the package.
    const auto entry = [](const std::vector<std::string>& files,
                          int k) -> std::optional<std::string> {
        if (k <= 0 || k > static_cast<int>(files.size()))
            return std::nullopt;
        return files[static_cast<std::size_t>(k - 1)];
    };
    request.Color = entry(package::colorVariants(fs, packageDir), options.color);
    const auto questions = package::readAddonColorQuestions(fs, packageDir);
    for (std::size_t i = 0; i < questions.size() && i < request.Addons.size(); ++i) {
        if (const auto files = package::addonColorFiles(fs, packageDir, questions[i]))
            request.Addons[i] = entry(*files, options.addon);
    }
    if (options.car >= 0) {
        request.Lookup.SelectedIndex = options.car;
        request.Lookup.selectCatalogEntry();
    }
    request.Multiple = !options.rows.empty();
    request.Cars = request.Multiple ? options.rows : std::vector<int>{};
    if (!request.Multiple && options.car >= 0)
        request.Cars.push_back(options.car);

    // The car list as start-up loads it from the game folder, for its notice.
    records::CarList list;
    const std::string carListFile = options.gameFolder + std::string(records::CarListFileName);
    if (fs.fileExists(carListFile)) {
        if (const auto notice = list.loadCarList(fs, carListFile))
            std::cout << "notice: " << *notice << "\n";
    }
    request.CarListShown = list.readStamp();

    const job::ResolvedRequest resolved = job::resolveInstallRequest(fs, request);
    if (resolved.Refusal) {
        std::cout << "error: " << resolved.Refusal->Reason << "\n";
        return 1;
    }
    const job::InstallJobInput& jobInput = *resolved.Input;

    VanishingSource vanishing(options.package / options.vanish);
    job::InstallJobSeams seams;
    seams.Phase = [&options](std::string_view phase) { notePhase(options.phases, phase); };
    const auto result = job::InstallJob(fs, std::move(seams))
                            .run(jobInput, options.vanish.empty() ? nullptr : &vanishing);
    if (!result) {
        std::cout << "error: " << result.failure().text() << "\n";
        return 1;
    }
    if (result.value().CarListNotice)
        std::cout << "notice: " << *result.value().CarListNotice << "\n";
    std::cout << "installed " << result.value().Written.size() << " files\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "entry")
        return printEntry(std::atoi(args[1].c_str()));
    if (args.size() == 2 && args[0] == "carlist")
        return printCarList(args[1]);
    if (args.size() < 4 || args[0] != "install")
        return usage();

    Options options;
    options.prefix = args[1];
    options.package = args[2];
    options.gameFolder = args[3];
    for (std::size_t i = 4; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--car" && hasValue)
            options.car = std::atoi(args[++i].c_str());
        else if (arg == "--rows" && hasValue)
            options.rows = numbers(args[++i]);
        else if (arg == "--color" && hasValue)
            options.color = std::atoi(args[++i].c_str());
        else if (arg == "--addon" && hasValue)
            options.addon = std::atoi(args[++i].c_str());
        else if (arg == "--vanish" && hasValue)
            options.vanish = args[++i];
        else if (arg == "--phases" && hasValue)
            options.phases = args[++i];
        else if (arg == "--backup-models")
            options.backupModels = true;
        else if (arg == "--sounds")
            options.sounds = true;
        else if (arg == "--backup-sounds")
            options.backupSounds = true;
        else if (arg == "--table")
            options.table = true;
        else if (arg == "--backup-table")
            options.backupTable = true;
        else
            return usage();
    }
    return runInstallation(options);
}
