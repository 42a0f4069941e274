// SPDX-License-Identifier: MIT
#include "InstallFixture.h"
#include "TableRows.h"

#include "staging/CommitObserver.h"
#include "staging/InstallProgress.h"

#include <fstream>
#include <unistd.h>

using staging::CopyKind;

namespace {

// Tries the catalogue rows in order and returns the first that has a primary model but no horn
// sound, or -1 when there is none.
int firstCarWithoutHorn()
{
    for (int row = 0; row < catalogue::CatalogRowCount; ++row) {
        catalogue::CatalogLookup lookup;
        // A new lookup for each row keeps anything from the previous row out of CurrentEntry. The
        // index has to be set before selectCatalogEntry, which fills the entry from it.
        lookup.SelectedIndex = row;
        lookup.selectCatalogEntry();
        // Rows without a primary model are skipped first; their empty horn sound would otherwise
        // pass for a car without a horn.
        if (!lookup.CurrentEntry.PrimaryModel.empty() && lookup.CurrentEntry.HornSound.empty())
            return row;
    }
    return -1;
}

} // namespace

TEST_F(InstallFixture, SingleModeInstallsModelsAndTexturesOverTheGameSpelling)
{
    const auto car = entry(1);
    // The game's own spelling differs in case; the game opens that file, so it is replaced.
    writeGame("MODELS/FORDTCO00.4DS", "stock");
    // Three kinds of line: a texture the package has, an empty one, and one whose file is not in
    // the package.
    m_input.MapFiles = {"body.bmp", "", "missing.bmp"};

    const auto result = run();

    EXPECT_EQ(game("MODELS/FORDTCO00.4DS"), "MODEL");
    // The two models the game did not have yet go into the existing MODELS folder; no second
    // folder "models" is made.
    EXPECT_EQ(game("MODELS/" + car.SecondaryModel), "MODEL");
    EXPECT_EQ(game("MODELS/" + car.CrashModel), "CRASH");
    EXPECT_EQ(game("maps/body.bmp"), "BODY");
    // The empty line and the missing texture copy nothing, yet all three are listed.
    EXPECT_EQ(result.TextureList, (std::vector<std::string>{"body.bmp", "", "missing.bmp"}));
    std::size_t beside = 0;
    // gameFiles lists folders as well as files, so both count towards the six. Names starting with
    // "carchanger" belong to the undo record and are left out.
    for (const auto& [name, content] : gameFiles())
        beside += name.starts_with("carchanger") ? 0 : 1;
    EXPECT_EQ(beside, 6u) << "MODELS, its 3 models, maps and body.bmp beside the undo record";
    EXPECT_FALSE(inGame("MODELS/" + car.PrimaryModel)) << "no second spelling beside it";
}

// A colour variant is installed under the name of the first texture. With no texture lines there
// is no such name, so red.bmp must not be copied, although the package has it.
TEST_F(InstallFixture, NoTextureLinesListNothingAndTheColourVariantHasNoTarget)
{
    m_root.write("package/color/red.bmp", "RED");
    m_input.MapFiles = {};
    m_input.ColorVariantSource = m_input.PackageDir + "color\\red.bmp";

    const auto result = run();

    EXPECT_TRUE(result.TextureList.empty());
    // is_empty throws for a path that does not exist, so this also needs the run to have made the
    // maps folder.
    EXPECT_TRUE(std::filesystem::is_empty(m_root.path() / "game/maps"));
}

namespace {

struct ColourVariant
{
    const char* name;
    const char* source; // nullptr: no variant
    // What maps/body.bmp holds after the run.
    const char* expected;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const ColourVariant& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

const ColourVariant colourVariants[] = {
    {"Standard copies the first texture again", "maps\\body.bmp", "BODY"},
    {"a variant replaces it", "color\\red.bmp", "RED"},
    {"no variant", nullptr, "BODY"},
};

class ColourVariants : public InstallFixture, public ::testing::WithParamInterface<ColourVariant>
{
};

} // namespace

TEST_P(ColourVariants, ColourVariantGoesUnderTheFirstTexturesName)
{
    const ColourVariant& c = GetParam();
    m_root.write("package/color/red.bmp", "RED");
    m_root.write("package/maps/roof.bmp", "ROOF");
    m_input.MapFiles = {"body.bmp", "roof.bmp"};
    // Both branches must give an optional, since a plain string and nullopt have no common type.
    // PackageDir already ends in a separator, so the source is appended directly.
    m_input.ColorVariantSource =
        c.source ? std::optional(m_input.PackageDir + c.source) : std::nullopt;
    run();
    EXPECT_EQ(game("maps/body.bmp"), c.expected);
    EXPECT_EQ(game("maps/roof.bmp"), "ROOF");
}

INSTANTIATE_TEST_SUITE_P(Variants, ColourVariants, ::testing::ValuesIn(colourVariants),
                         ::testing::PrintToStringParamName());

TEST_F(InstallFixture, SoundsReplaceOnlyWhatThePackageAndTheCarHave)
{
    const int row = firstCarWithoutHorn();
    // Stops the test on -1, before the row is used to fetch an entry.
    ASSERT_GT(row, 0);
    const auto car = entry(row);
    m_input.Cars.front() = car;
    // The package has the "on" and "horn" sounds but no "off", while the car has names for "on"
    // and "off" but none for a horn. Only "on" is on both sides, so only that one is replaced.
    m_root.write("package/sounds/on.wav", "ON");
    m_root.write("package/sounds/horn.wav", "HORN");
    writeGame("sounds/" + car.SoundOn, "stock on");
    writeGame("sounds/" + car.SoundOff, "stock off");
    m_input.InstallSounds = true;
    m_input.BackupSounds = true;

    run();

    EXPECT_EQ(game("sounds/" + car.SoundOn), "ON");
    EXPECT_EQ(game("sounds/" + car.SoundOff), "stock off");
    EXPECT_EQ(game("install_backup/" + car.SoundOn), "stock on");
    // The backup covers the car's "off" sound too, although the package has nothing to replace it
    // with.
    EXPECT_EQ(game("install_backup/" + car.SoundOff), "stock off");
    // The car has no horn: the package's horn has nowhere to go.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_root.path() / "game/sounds"),
                            std::filesystem::directory_iterator()),
              2);
}

// Every selected car gets every file: its two models, the crash model and the sounds, also
// when the last selected row is a make header.
TEST_F(InstallFixture, MultipleModeGivesEverySelectedCarEveryFile)
{
    const auto five = entry(5);
    const auto twelve = entry(12);
    // If both cars shared one crash model, a run that served only one of them would pass the
    // checks below.
    ASSERT_NE(five.CrashModel, twelve.CrashModel);
    for (const auto* car : {&five, &twelve}) {
        for (const std::string* model :
             {&car->PrimaryModel, &car->SecondaryModel, &car->CrashModel})
            writeGame("models/" + *model, "stock " + *model);
    }
    // Only the first car has a stock "on" sound. The second car's is a new file, so there is
    // nothing to back up for it, yet it must still be installed.
    writeGame("sounds/" + five.SoundOn, "stock on");
    m_root.write("package/sounds/on.wav", "ON");
    m_input.InstallSounds = true;
    m_input.BackupSounds = true;
    m_input.BackupModels = true;
    m_input.Cars = {five, twelve};

    run();

    for (const auto* car : {&five, &twelve}) {
        SCOPED_TRACE(car->PrimaryModel);
        EXPECT_EQ(game("models/" + car->PrimaryModel), "MODEL");
        EXPECT_EQ(game("models/" + car->SecondaryModel), "MODEL");
        EXPECT_EQ(game("models/" + car->CrashModel), "CRASH");
        for (const std::string* model :
             {&car->PrimaryModel, &car->SecondaryModel, &car->CrashModel})
            EXPECT_EQ(game("install_backup/" + *model), "stock " + *model);
        EXPECT_EQ(game("sounds/" + car->SoundOn), "ON");
    }
    EXPECT_EQ(game("install_backup/" + five.SoundOn), "stock on");
}

// Runs the installation twice with all backups switched on. The first run saves the stock files;
// the second finds those backups in place and must leave them alone, even though the game folder
// now holds the first mod's files.
TEST_F(InstallFixture, BackupsKeepTheStockFilesAcrossTwoInstallations)
{
    const auto car = m_input.Cars.front();
    for (const std::string* model : {&car.PrimaryModel, &car.SecondaryModel, &car.CrashModel})
        writeGame("models/" + *model, "stock model");
    writeGame("sounds/" + car.HornSound, "stock horn");
    writeGame("tables/vehicles.bin", "stock table");
    m_root.write("package/sounds/horn.wav", "HORN");
    m_root.write("package/tables/vehicles.bin", "TABLE");
    m_input.BackupModels = true;
    m_input.InstallSounds = true;
    m_input.BackupSounds = true;
    m_input.InstallVehicleTable = true;
    m_input.BackupVehicleTable = true;

    run();
    EXPECT_EQ(game("install_backup/" + car.PrimaryModel), "stock model");
    EXPECT_EQ(game("install_backup/" + car.HornSound), "stock horn");
    EXPECT_EQ(game("install_backup/vehicles.bin"), "stock table");
    EXPECT_EQ(game("tables/vehicles.bin"), "TABLE");
    EXPECT_EQ(game("sounds/" + car.HornSound), "HORN");

    // A second mod over the same car: the first mod's files must not become the backups.
    m_root.write("package/models/car.4ds", "SECOND");
    const auto second = run();
    EXPECT_EQ(game("models/" + car.PrimaryModel), "SECOND");
    EXPECT_EQ(game("install_backup/" + car.PrimaryModel), "stock model");
    EXPECT_EQ(game("install_backup/" + car.HornSound), "stock horn");
    EXPECT_EQ(game("install_backup/vehicles.bin"), "stock table");
    // The backup switches are still on, so a backup made again would appear here with another kind
    // than Install.
    for (const auto& file : second.Written)
        EXPECT_EQ(file.Kind, CopyKind::Install) << file.Target;
}

TEST_F(InstallFixture, ALaterCopyToTheSameTargetWinsOnlyWhenItsSourceExists)
{
    // The first name of an add-on colour is both the texture it replaces and the folder under
    // addoncolor; the second is the file in that folder. So this one ends up as maps/body.bmp.
    m_root.write("package/addoncolor/body.bmp/blue.bmp", "BLUE");
    m_root.write("package/maps/Roof.bmp", "ROOF");
    // "body.bmp\." leads to body.bmp as well.
    m_input.MapFiles = {"body.bmp", "Roof.bmp", "ROOF.BMP", "body.bmp\\."};
    m_input.AddonColors[0] = install::AddonColor{"body.bmp", "blue.bmp"};
    // The package has no gone.bmp, so this later copy drops out and Roof.bmp keeps the content
    // from the texture line.
    m_input.AddonColors[1] = install::AddonColor{"Roof.bmp", "gone.bmp"};

    const auto result = run();

    EXPECT_EQ(game("maps/body.bmp"), "BLUE");
    EXPECT_EQ(game("maps/Roof.bmp"), "ROOF");
    // ROOF.BMP and "body.bmp\." lead to targets already in the list, and the add-on colour takes
    // the place of body.bmp's copy. Each target is therefore written once: 3 + 2 = 5.
    EXPECT_EQ(result.Written.size(), 5u) << "3 models, body.bmp and Roof.bmp";
}

namespace {

// Records what the run reports and what the game folder holds when it is about to commit.
class Recorder final : public staging::InstallProgress, public staging::CommitObserver
{
public:
    explicit Recorder(std::filesystem::path model) : m_model(std::move(model)) {}

    // Keeps only the latest report, so after the run the fields hold the final byte counts.
    void copying(std::string_view, std::uint64_t done, std::uint64_t total) override
    {
        m_done = done;
        m_total = total;
    }
    void flushing() override { ++m_flushes; }
    // The staged files have to be read here: the commit moves them to their targets, and
    // afterwards their staged paths are gone. The game's model is read at the same moment to show
    // that it is still the old one.
    void beforeCommit(const std::vector<staging::StagedFile>& files) override
    {
        m_files = files;
        for (const auto& file : files)
            m_stagedContent.push_back(readFirstLine(file.Staged));
        m_modelBeforeCommit = readFirstLine(m_model);
    }

    // The test files hold a single line without a line break, so this returns their whole content.
    // A file that cannot be opened gives an empty string.
    static std::string readFirstLine(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::getline(in, line);
        return line;
    }

    std::filesystem::path m_model;
    std::uint64_t m_done = 0;
    std::uint64_t m_total = 0;
    int m_flushes = 0;
    std::vector<staging::StagedFile> m_files;
    std::vector<std::string> m_stagedContent;
    std::string m_modelBeforeCommit;
};

} // namespace

TEST_F(InstallFixture, ReportsBytesAndHandsTheCommitListOverBeforeAnyFileIsReplaced)
{
    writeGame("models/" + m_input.Cars.front().PrimaryModel, "stock");
    Recorder recorder(m_root.path() / "game/models" / m_input.Cars.front().PrimaryModel);

    // One object takes both parts, progress and commit observer.
    run(&recorder, &recorder);

    // MODEL is copied twice, then CRASH and BODY: 5 + 5 + 5 + 4 = 19 bytes.
    EXPECT_EQ(recorder.m_total, 5u + 5u + 5u + 4u);
    EXPECT_EQ(recorder.m_done, recorder.m_total);
    // The flush is reported once for the whole run, not once per file.
    EXPECT_EQ(recorder.m_flushes, 1);
    EXPECT_EQ(recorder.m_modelBeforeCommit, "stock");
    // The checks below index up to 3, so a shorter list must end the test here.
    ASSERT_EQ(recorder.m_files.size(), 4u);
    // Entry 0 is the primary model, which was written as "stock" above; entry 1 is the secondary
    // model, which the game did not have.
    EXPECT_TRUE(recorder.m_files[0].Existed);
    EXPECT_FALSE(recorder.m_files[1].Existed);
    // Target keeps the backslash spelling that starts with the game folder, and the texture comes
    // after the three models.
    EXPECT_EQ(recorder.m_files[3].Target, m_input.GameFolder + "maps\\body.bmp");
    EXPECT_EQ(recorder.m_stagedContent,
              (std::vector<std::string>{"MODEL", "MODEL", "CRASH", "BODY"}));
}

TEST_F(InstallFixture, ClearsWhatAKilledRunLeftInTheFoldersItWrites)
{
    // Process ids are positive and below 2^22 on Linux; this one cannot be running.
    writeGame("models/.carinstaller-99999999-3.tmp", "half a model");
    // Both kinds of work file are covered, .tmp and .old, each in a folder that this run writes
    // to.
    writeGame("maps/.carinstaller-99999999-4.old", "a kept texture");

    run();

    EXPECT_FALSE(inGame("models/.carinstaller-99999999-3.tmp"));
    EXPECT_FALSE(inGame("maps/.carinstaller-99999999-4.old"));
}

// Process ids repeat (in a container, often from one start to the next): the work files that
// a killed run left under this run's id are not taken for this run's own.
TEST_F(InstallFixture, WorkFilesLeftUnderThisRunsProcessIdDoNotStopIt)
{
    const std::string model = "models/" + m_input.Cars.front().PrimaryModel;
    writeGame(model, "stock");
    // Takes the numbers 0 to 49 under this process's own id, so a run that counts its work files
    // up from a low number meets names already in use.
    for (int number = 0; number < 50; ++number)
        writeGame("models/.carinstaller-" + std::to_string(::getpid()) + "-" +
                      std::to_string(number) + ".old",
                  "left by a killed run");

    run();

    // Checks only that the installation went through; whether the fifty files are still there is
    // left open.
    EXPECT_EQ(game(model), "MODEL");
}
