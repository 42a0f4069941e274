// SPDX-License-Identifier: MIT
#include "InstallFixture.h"
#include "TableRows.h"

#include "install/InstallPlan.h"
#include "platform/InOutError.h"
#include "staging/CommitObserver.h"
#include "staging/StagedInstall.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>

using ::testing::HasSubstr;

namespace {

std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::InOutError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no input/output error";
    return {};
}

bool hasWorkFiles(const std::map<std::string, std::string>& files)
{
    for (const auto& [name, content] : files) {
        if (name.find(".carinstaller-") != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

// A copy that cannot be written is no success: every such file is listed, and no game file
// changes.
TEST_F(InstallFixture, FilesThatCannotBeWrittenAreAllListedAndNothingChanges)
{
    const auto car = m_input.Cars.front();
    writeGame("models/" + car.SecondaryModel, "stock");
    writeGame("maps/body.bmp", "old body");
    m_root.makeFolder("game/models/" + car.PrimaryModel + "/inside");
    m_root.write("package/maps/decals/a.bmp", "DECAL");
    m_input.MapFiles = {"body.bmp", "decals\\a.bmp"};
    const auto before = gameFiles();

    const std::string error = errorOf([&] { run(); });

    EXPECT_THAT(error, HasSubstr("models/" + car.PrimaryModel + "\": Is a directory"));
    EXPECT_THAT(error, HasSubstr("maps/decals/a.bmp\": No such file or directory"));
    EXPECT_THAT(error, ::testing::Not(HasSubstr(car.SecondaryModel)));
    EXPECT_EQ(gameFiles(), before);
}

// A package file that vanished after the plan was made was reported as a game file that
// could not be written.
TEST_F(InstallFixture, APackageFileThatVanishesIsNamedAsTheFileMissing)
{
    m_root.makeFolder("game/models");
    m_root.makeFolder("game/maps");
    const staging::InstallPlan plan = install::planInstallation(m_fs, m_input);
    std::filesystem::remove(m_root.path() / "package/maps/body.bmp");
    staging::StagedInstall staged(plan);
    const auto problems = staged.stage(nullptr);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr("Cannot read file \"" + m_input.PackageDir +
                                       "maps/body.bmp\": No such file or directory"));
}

// A package file that is there but could not be looked at (a loop of links, no permission)
// was passed over as missing, and the wizard said it had installed the car; one whose reading
// failed was named as the game file that could not be written.
TEST_F(InstallFixture, APackageFileThatCannotBeReadFailsTheRunUnderItsOwnName)
{
    writeGame("models/" + m_input.Cars.front().PrimaryModel, "stock");
    m_root.makeFolder("game/maps");
    std::filesystem::create_symlink("loop.4ds", m_root.path() / "package/models/loop.4ds");
    const auto before = gameFiles();
    for (const auto& [source, reason] :
         {std::pair<std::string, std::string>{m_input.PackageDir + "models\\loop.4ds",
                                              "Too many levels of symbolic links"},
          // Looked at, it is a file; reading it fails.
          {"/proc/self/mem", "Input/output error"}}) {
        SCOPED_TRACE(source);
        m_input.ModelSource = source;

        const std::string error = errorOf([&] { run(); });

        EXPECT_THAT(error, HasSubstr("Cannot read file \"" + platform::FileSystem::spelled(source) +
                                     "\": " + reason));
        EXPECT_THAT(error, ::testing::Not(HasSubstr("Cannot write")));
        EXPECT_EQ(gameFiles(), before);
    }
}

TEST_F(InstallFixture, AFolderThatCannotBeMadeStopsTheRunBeforeAnyCopy)
{
    writeGame("models/" + m_input.Cars.front().PrimaryModel, "stock");
    writeGame("maps", "a file where the folder belongs");
    const auto before = gameFiles();

    EXPECT_THAT(errorOf([&] { run(); }), HasSubstr("Cannot create folder"));
    EXPECT_EQ(gameFiles(), before);
}

namespace {

// Puts a folder where the run's last file is to go once everything is staged, so the last
// rename fails after the others have replaced their targets.
class BlockLastTarget final : public staging::CommitObserver
{
public:
    void beforeCommit(const std::vector<staging::StagedFile>& files) override
    {
        std::filesystem::create_directories(files.back().HostTarget / "inside");
    }
};

} // namespace

TEST_F(InstallFixture, AFailedRenamePutsBackEveryFileAlreadyReplaced)
{
    const auto car = m_input.Cars.front();
    writeGame("models/" + car.PrimaryModel, "stock primary");
    writeGame("models/" + car.CrashModel, "stock crash");
    BlockLastTarget blocker;

    const std::string error = errorOf([&] { run(nullptr, &blocker); });

    EXPECT_THAT(error, HasSubstr("maps/body.bmp"));
    EXPECT_EQ(game("models/" + car.PrimaryModel), "stock primary");
    EXPECT_EQ(game("models/" + car.CrashModel), "stock crash");
    EXPECT_FALSE(inGame("models/" + car.SecondaryModel)) << "a new file is taken away again";
    EXPECT_FALSE(hasWorkFiles(gameFiles()));
}

TEST_F(InstallFixture, ARemovalIsTakenBackWithTheRestWhenTheCommitFails)
{
    writeGame("maps/created.bmp", "made by a run");
    const auto maps = m_root.path() / "game/maps";
    staging::InstallPlan plan;
    staging::PlannedCopy removal;
    removal.Remove = true;
    removal.File = {m_input.GameFolder + "maps\\created.bmp", maps / "created.bmp", true};
    staging::PlannedCopy copy;
    copy.HostSource = m_root.path() / "package/maps/body.bmp";
    copy.Size = 4;
    copy.File = {m_input.GameFolder + "maps\\body.bmp", maps / "body.bmp", false};
    plan.Copies = {removal, copy};

    {
        staging::StagedInstall staged(plan);
        ASSERT_TRUE(staged.stage(nullptr).empty());
        BlockLastTarget blocker;
        errorOf([&] { staged.commit(&blocker); });
    }
    EXPECT_EQ(game("maps/created.bmp"), "made by a run");
    std::filesystem::remove_all(maps / "body.bmp");

    {
        staging::StagedInstall staged(plan);
        ASSERT_TRUE(staged.stage(nullptr).empty());
        staged.commit(nullptr);
    }
    EXPECT_FALSE(inGame("maps/created.bmp"));
    EXPECT_EQ(game("maps/body.bmp"), "BODY");
    EXPECT_FALSE(hasWorkFiles(gameFiles()));
}

// Where the file system has no hard links (FAT, some network shares), the old file stepped aside
// before the new one took its place: a run killed in between left the game without the file,
// and the next run's clean-up took away the old content. The old content is kept as a copy now,
// so the new file replaces the old one in one rename. Without hard links, a commit still
// replaces every file and leaves no work file, and a failed one still puts back what it replaced.
TEST_F(InstallFixture, WithoutHardLinksReplacedFilesAreSwappedInOneRenameAndPutBackOnFailure)
{
    const auto car = m_input.Cars.front();
    writeGame("models/" + car.PrimaryModel, "stock primary");
    writeGame("models/" + car.CrashModel, "stock crash");
    m_root.makeFolder("game/maps");
    const staging::InstallPlan plan = install::planInstallation(m_fs, m_input);
    int refused = 0;
    const auto noHardLinks = [&refused](const char*, const char*) {
        ++refused;
        return EPERM;
    };

    {
        staging::StagedInstall staged(plan, noHardLinks);
        ASSERT_TRUE(staged.stage(nullptr).empty());
        BlockLastTarget blocker;
        EXPECT_THAT(errorOf([&] { staged.commit(&blocker); }), HasSubstr("maps/body.bmp"));
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(game("models/" + car.PrimaryModel), "stock primary");
    EXPECT_EQ(game("models/" + car.CrashModel), "stock crash");
    EXPECT_FALSE(hasWorkFiles(gameFiles()));

    std::filesystem::remove_all(m_root.path() / "game/maps/body.bmp");
    // Put back by renaming the copies, the old files are other files now: a plan of its own.
    const staging::InstallPlan again = install::planInstallation(m_fs, m_input);
    {
        staging::StagedInstall staged(again, noHardLinks);
        ASSERT_TRUE(staged.stage(nullptr).empty());
        staged.commit(nullptr);
    }
    EXPECT_EQ(game("models/" + car.PrimaryModel), "MODEL");
    EXPECT_EQ(game("models/" + car.CrashModel), "CRASH");
    EXPECT_FALSE(hasWorkFiles(gameFiles()));
}

namespace {

struct UnsafeName
{
    const char* name;
    std::function<void(install::InstallInput&)> set;
    const char* listed;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const UnsafeName& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

const UnsafeName unsafeNames[] = {
    {"texture climbing out", [](auto& in) { in.MapFiles = {"..\\..\\evil.bmp"}; },
     "..\\..\\evil.bmp"},
    {"texture with a drive", [](auto& in) { in.MapFiles = {"C:\\evil.bmp"}; }, "C:\\evil.bmp"},
    {"absolute texture", [](auto& in) { in.MapFiles = {"/etc/evil"}; }, "/etc/evil"},
    {"model climbing out",
     [](auto& in) { in.ModelSource = in.PackageDir + "models\\..\\..\\..\\x.4ds"; },
     "models\\..\\..\\..\\x.4ds"},
    {"add-on colour target climbing out",
     [](auto& in) {
         in.AddonColors[0] = install::AddonColor{"blue.bmp", "..\\..\\x.bmp"};
     },
     "..\\..\\x.bmp"},
};

class UnsafeNames : public InstallFixture, public ::testing::WithParamInterface<UnsafeName>
{
};

} // namespace

// Names from setup.ini and addoncolor.ini were joined to the folders unchecked, so a package
// could read or write anywhere.
TEST_P(UnsafeNames, NamesThatLeaveTheirFolderAreRefusedBeforeAnythingIsWritten)
{
    const UnsafeName& c = GetParam();
    auto input = m_input;
    c.set(input);
    const std::string error = errorOf([&] { run(input); });
    EXPECT_THAT(error, HasSubstr("Unsafe file name \"" + std::string(c.listed) + "\""));
    EXPECT_TRUE(gameFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeNames, ::testing::ValuesIn(unsafeNames),
                         ::testing::PrintToStringParamName());

TEST_F(InstallFixture, SubFoldersThatStayInsideAreFine)
{
    m_root.write("package/maps/decals/a.bmp", "DECAL");
    m_root.makeFolder("game/maps/decals");
    m_input.MapFiles = {"decals\\a.bmp"};
    run();
    EXPECT_EQ(game("maps/decals/a.bmp"), "DECAL");
}

namespace {

// "{package}" stands for the package folder.
struct MissingModel
{
    const char* name;
    std::function<void(const testsupport::TempFolder&)> spoil;
    std::string model;
    const char* reason;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const MissingModel& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

const MissingModel missingModels[] = {
    {"no model file",
     [](const testsupport::TempFolder& root) {
         std::filesystem::remove(root.path() / "package/models/car.4ds");
     },
     "{package}models\\car.4ds", "No such file or directory"},
    {"a folder of its name",
     [](const testsupport::TempFolder& root) {
         std::filesystem::remove(root.path() / "package/models/car.4ds");
         root.makeFolder("package/models/car.4ds");
     },
     "{package}models\\car.4ds", "Is a directory"},
    {"the chosen alternative model gone", [](const testsupport::TempFolder&) {},
     "{package}cars\\gone.4ds", "No such file or directory"},
};

class MissingModels : public InstallFixture, public ::testing::WithParamInterface<MissingModel>
{
};

} // namespace

// A package without the model that setup.ini names installed nothing, and the wizard said it
// had succeeded. The model must be there.
TEST_P(MissingModels, AMissingModelFailsTheRun)
{
    const MissingModel& c = GetParam();
    std::filesystem::remove_all(m_root.path() / "package/models");
    m_root.write("package/models/car.4ds", "MODEL");
    m_root.write("package/models/crash.4ds", "CRASH");
    c.spoil(m_root);
    const std::string model = testsupport::filledIn(c.model, {{"package", m_input.PackageDir}});
    m_input.ModelSource = model;
    const auto before = gameFiles();

    EXPECT_THAT(errorOf([&] { run(); }),
                HasSubstr("Cannot read file \"" + platform::FileSystem::spelled(model) +
                          "\": " + c.reason));
    EXPECT_EQ(gameFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(Packages, MissingModels, ::testing::ValuesIn(missingModels),
                         ::testing::PrintToStringParamName());

// A named crash model that is not there is passed over.
TEST_F(InstallFixture, AMissingCrashModelIsPassedOver)
{
    m_input.ModelSource = m_input.PackageDir + "models\\car.4ds";
    std::filesystem::remove(m_root.path() / "package/models/crash.4ds");
    run();
    EXPECT_EQ(game("models/" + m_input.Cars.front().PrimaryModel), "MODEL");
    EXPECT_FALSE(inGame("models/" + m_input.Cars.front().CrashModel));
}

// Windows takes "tex1.bmp." and "tex2.bmp " as "tex1.bmp" and "tex2.bmp", and so does Wine:
// the run made literal names that the game never opens, or found no package file.
TEST_F(InstallFixture, NamesEndingInDotsOrBlanksAreTakenAsWindowsTakesThem)
{
    m_root.write("package/maps/tex1.bmp", "ONE");
    m_root.write("package/maps/tex2.bmp", "TWO");
    m_root.write("package/maps/decals/a.bmp", "DECAL");
    m_root.write("package/models/car.4ds", "MODEL");
    m_input.ModelSource = m_input.PackageDir + "models\\car.4ds. ";
    m_input.MapFiles = {"tex1.bmp.", "tex2.bmp ", "decals.\\a.bmp.."};
    m_root.makeFolder("game/maps/decals");

    const auto result = run();

    EXPECT_EQ(game("maps/tex1.bmp"), "ONE");
    EXPECT_EQ(game("maps/tex2.bmp"), "TWO");
    EXPECT_EQ(game("maps/decals/a.bmp"), "DECAL");
    EXPECT_EQ(game("models/" + m_input.Cars.front().PrimaryModel), "MODEL");
    EXPECT_FALSE(inGame("maps/tex1.bmp."));
    EXPECT_EQ(result.TextureList,
              (std::vector<std::string>{"tex1.bmp", "tex2.bmp", "decals\\a.bmp"}));

    // A folder part of dots alone keeps them: "...\\a.bmp" is a file in the folder "...".
    m_root.write("package/maps/.../a.bmp", "DOTS");
    m_root.makeFolder("game/maps/...");
    m_input.MapFiles = {"...\\a.bmp"};
    run();
    EXPECT_EQ(game("maps/.../a.bmp"), "DOTS");
}

// A package file that was a link to /etc/passwd copied that file into the game.
TEST_F(InstallFixture, APackageFileThatLeadsOutOfThePackageIsRefused)
{
    m_root.write("outside.txt", "NOT THE PACKAGE'S");
    std::filesystem::remove(m_root.path() / "package/maps/body.bmp");
    std::filesystem::create_symlink(m_root.path() / "outside.txt",
                                    m_root.path() / "package/maps/body.bmp");
    const auto before = gameFiles();

    EXPECT_THAT(errorOf([&] { run(); }),
                HasSubstr("Unsafe file name \"maps\\body.bmp\": it leads out of the package"));
    EXPECT_EQ(gameFiles(), before);

    // A link inside the package is fine, and so is a package reached through a linked folder.
    std::filesystem::remove(m_root.path() / "package/maps/body.bmp");
    m_root.write("package/maps/real.bmp", "BODY");
    std::filesystem::create_symlink("real.bmp", m_root.path() / "package/maps/body.bmp");
    std::filesystem::create_directory_symlink(m_root.path() / "package", m_root.path() / "linked");
    const std::string linked = m_root.dir() + "linked/";
    m_input.ModelSource = linked + "models\\car.4ds";
    m_input.CrashModelSource = linked + "models\\crash.4ds";
    m_input.PackageDir = linked;
    run();
    EXPECT_EQ(game("maps/body.bmp"), "BODY");
}
