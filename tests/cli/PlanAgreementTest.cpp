// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "NonRegularFiles.h"
#include "TableRows.h"

#include <gmock/gmock.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

// Runs rows of spoiled packages and game folders against the command line and requires that the
// dry run and the real installation refuse each with the same problem text and leave the tree as
// it was. A parameterised test takes a row, calls restore(), lets the row's function spoil the
// folders through pipe(), socket(), link() or m_root, and only then records tree() for comparison.
// The package rows also go through --check, which has to report the fault as an error. After the
// refusals a second restore() and a successful installation show that the spoiling was the cause
// and that nothing lingers. All steps share m_root's folders, so the order matters.
class PlanAgreement : public CliFixture
{
protected:
    // The fixed arguments come first and the extra ones follow, so install({"--dry-run"}) gives
    // --install --car 1 --game with the folder, then --dry-run. An empty list gives the real run.
    std::vector<std::string> install(std::vector<std::string> more) const
    {
        std::vector<std::string> arguments = {"--install", "--car", "1", "--game", gameFolder()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // An ASSERT in a helper ends the helper only: the test is marked as failed but its body runs
    // on.
    void pipe(const std::string& relative) const
    {
        ASSERT_TRUE(testsupport::makeNamedPipe(m_root.path() / relative));
    }
    void socket(const std::string& relative) const
    {
        ASSERT_TRUE(testsupport::makeSocket(m_root.path() / relative));
    }
    // create_symlink fails where something already exists, so what restore() put at the path goes
    // first. For "package/maps" that is the whole folder with its texture. The target comes first
    // in the create_symlink call, the new link second.
    void link(const std::string& relative, const std::filesystem::path& to) const
    {
        std::filesystem::remove_all(m_root.path() / relative);
        std::filesystem::create_symlink(to, m_root.path() / relative);
    }

    // The package and the game as the fixture made them.
    void restore() const
    {
        // These go before the writes below, so that no file is written through a link or into a
        // pipe a row left at its path. remove_all deletes a link itself, not what it leads to, and
        // does not mind an item that is absent.
        for (const char* item : {"package/models", "package/maps", "elsewhere", "afile"})
            std::filesystem::remove_all(m_root.path() / item);
        m_root.write("package/models/car.4ds", "MODEL");
        m_root.write("package/models/crash.4ds", "CRASH");
        m_root.write("package/maps/body.bmp", "BODY");
        m_root.write("package/setup.ini",
                     "Roadster, Anna, anna.mail\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n");
        // Only an empty models folder is put back, so rows that need maps or carchanger make them
        // first. The maps folder without write permission can be deleted too: it is empty, and
        // removing it needs write permission on its parent alone.
        std::filesystem::remove_all(m_root.path() / "game");
        m_root.makeFolder("game/models");
    }
};

} // namespace

namespace {

// Declared ahead because the two types need each other: a row's function takes the fixture, and
// the fixture's base class takes the row.
class PackageRefusals;

// "{package}" stands for the package folder, "{long path length}" for the length of the path
// to the texture of 100,000 letters.
struct PackageRefusal
{
    // Test names are made from this text, and GoogleTest wants them unique within a suite, so no
    // two rows may share one.
    const char* name;
    // Runs on folders fresh from restore() and before the tree is recorded, so its own changes do
    // not count as changes made by a command.
    std::function<void(PackageRefusals&)> spoil;
    // A part of what --check prints to standard output; a row may give just the start of a
    // message.
    std::string check;
    // A part of the error output, looked for after the dry run and again after the real run.
    std::string plan;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const PackageRefusal& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

class PackageRefusals : public PlanAgreement, public ::testing::WithParamInterface<PackageRefusal>
{
public:
    // A member, so that the lambdas in it may call the protected pipe(), socket() and link();
    // public, because the suite is instantiated from outside the class.
    static std::vector<PackageRefusal> rows();
};

std::vector<PackageRefusal> PackageRefusals::rows()
{
    return {
        {"a model that is a named pipe",
         [](PackageRefusals& t) { t.pipe("package/models/car.4ds"); },
         "setup.ini:2: error: the model \"car.4ds\" is not a regular file (a named pipe): the "
         "installation refuses it [not-regular-file]\n",
         "Cannot install \"{package}models/car.4ds\": it is not a regular file (a named pipe)\n"},
        {"a model that is a socket", [](PackageRefusals& t) { t.socket("package/models/car.4ds"); },
         "setup.ini:2: error: the model \"car.4ds\" is not a regular file (a socket)",
         "Cannot install \"{package}models/car.4ds\": it is not a regular file (a socket)"},
        {"a model that is a link to a device",
         [](PackageRefusals& t) { t.link("package/models/car.4ds", "/dev/zero"); },
         "setup.ini:2: error: the model \"car.4ds\" is not a regular file (a device)",
         "Cannot install \"{package}models/car.4ds\": it is not a regular file (a device)"},
        {"a texture that is a named pipe",
         [](PackageRefusals& t) { t.pipe("package/maps/body.bmp"); },
         "setup.ini:4: error: the texture \"body.bmp\" is not a regular file (a named pipe)",
         "Cannot install \"{package}maps/body.bmp\": it is not a regular file (a named pipe)"},
        {"a texture that is a link out of the package",
         [](PackageRefusals& t) {
             // The link leads to a regular file that exists, so the row tests where the file lies,
             // not whether it is missing or of the wrong kind.
             t.m_root.write("elsewhere/body.bmp", "SECRET");
             t.link("package/maps/body.bmp", t.m_root.path() / "elsewhere/body.bmp");
         },
         "setup.ini:4: error: the texture \"body.bmp\" leads out of the package",
         "Unsafe file name \"maps\\body.bmp\": it leads out of the package"},
        {"a maps folder that is a link out of the package",
         [](PackageRefusals& t) {
             // Here the folder is the link and the texture in it an ordinary file, so looking at
             // the last part of the path alone would not find the fault.
             t.m_root.write("elsewhere/body.bmp", "SECRET");
             t.link("package/maps", t.m_root.path() / "elsewhere");
         },
         "setup.ini:4: error: the texture \"body.bmp\" leads out of the package",
         "Unsafe file name \"maps\\body.bmp\": it leads out"},
        {"a crash model that is a link out of the package",
         [](PackageRefusals& t) {
             t.m_root.write("elsewhere/crash.4ds", "SECRET");
             t.link("package/models/crash.4ds", t.m_root.path() / "elsewhere/crash.4ds");
         },
         "setup.ini:3: error: the crash model \"crash.4ds\" leads out",
         "Unsafe file name \"models\\crash.4ds\": it leads out of the package"},
        {"a texture name too long for a file name",
         [](PackageRefusals& t) {
             t.m_root.write("package/setup.ini", "Roadster, Anna, anna.mail\r\ncar.4ds\r\n\r\n" +
                                                     std::string(100000, 't') + ".bmp\r\n");
         },
         "... (100004 characters)\" cannot be read: File name too long",
         "... ({long path length} characters)\": File name too long"},
        {"a texture name that leaves its folder",
         [](PackageRefusals& t) {
             // Seen from package/maps, two steps up is the fixture's folder, so this name would
             // lead to x.bmp in the game folder itself.
             t.m_root.write("package/setup.ini",
                            "Roadster, Anna, anna.mail\r\ncar.4ds\r\n\r\n..\\..\\game\\x.bmp\r\n");
         },
         "setup.ini:4: error: the name \"..\\..\\game\\x.bmp\" leaves its folder: the "
         "installation refuses it [name-leaves-folder]",
         "Unsafe file name \"..\\..\\game\\x.bmp\": it leaves its folder"},
    };
}

} // namespace

// Whatever the installation refuses in a package, the check reports as an error, and the dry
// run and the run refuse it alike, at once and with the same words, changing nothing; the game
// folder's lock is free afterwards.
TEST_P(PackageRefusals, ThePackagesRefusalsAreTheChecksErrors)
{
    const PackageRefusal& c = GetParam();
    const std::string package = m_root.dir() + "package/";
    // The package folder, "maps/", 100,000 letters and ".bmp".
    const std::string plan = testsupport::filledIn(
        c.plan,
        {{"package", package}, {"long path length", std::to_string(package.size() + 100009)}});
    restore();
    // The tree is recorded after this step; taken earlier, it would differ from the later one by
    // the spoiling alone.
    c.spoil(*this);
    const auto before = tree();

    EXPECT_EQ(command({"--check"}), 1);
    EXPECT_THAT(m_out.str(), HasSubstr(c.check));
    EXPECT_EQ(command(install({"--dry-run"})), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("the installation would fail: Nothing would be "
                                       "installed; the game's files are as they are.\n"));
    EXPECT_THAT(m_err.str(), HasSubstr(plan));
    EXPECT_EQ(command(install({})), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("Nothing was installed; the game's files are as they "
                                       "were.\n"));
    // This also gives the next comparison its meaning: without a match, find and rfind would both
    // return npos and be equal. That comparison counts within one run, so it relies on command()
    // starting with an empty m_err; the dry run has printed the same words before.
    EXPECT_THAT(m_err.str(), HasSubstr(plan));
    // Once, though the model has two targets.
    EXPECT_EQ(m_err.str().find(plan), m_err.str().rfind(plan));
    EXPECT_EQ(tree(), before);

    // With the package whole again the same commands succeed, which a lock still held by the
    // refused run would prevent.
    restore();
    EXPECT_EQ(command({"--check"}), 0) << m_out.str();
    EXPECT_EQ(command(install({})), 0) << m_err.str();
}

// GoogleTest calls rows() when it registers the tests, before a fixture exists. That is why rows
// hold placeholders and functions taking the fixture, not finished paths.
INSTANTIATE_TEST_SUITE_P(Packages, PackageRefusals, ::testing::ValuesIn(PackageRefusals::rows()),
                         ::testing::PrintToStringParamName());

namespace {

class StagingRefusals;

// "{root}" stands for the fixture's folder, "{game}" for the game folder and "{model}" for the
// file name of the car's main model.
struct StagingRefusal
{
    const char* name;
    std::function<void(StagingRefusals&)> spoil;
    // The arguments of the real run; the test adds --dry-run to a copy.
    std::vector<std::string> arguments;
    // In the dry run this has to follow directly after the sentence that nothing would be
    // installed; in the real run it may stand anywhere in the error output.
    std::string problem;
    // True where the refusal depends on file permissions, which root is not held to; the test is
    // then skipped for root.
    bool needsUser = false;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const StagingRefusal& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

class StagingRefusals : public PlanAgreement, public ::testing::WithParamInterface<StagingRefusal>
{
public:
    static std::vector<StagingRefusal> rows();
};

std::vector<StagingRefusal> StagingRefusals::rows()
{
    // Shared by the rows that use the ordinary game folder. In this function the name hides the
    // member install().
    const std::vector<std::string> install = {"--install", "--car", "1", "--game", "{game}"};
    return {
        {"a game folder to make under a file",
         [](StagingRefusals& t) { t.m_root.write("afile", "x"); },
         {"--install", "--car", "1", "--create", "--game", "{root}afile/x"},
         "Cannot create folder \"{root}afile/x\": Not a directory"},
        {"a file where the maps folder goes", [](StagingRefusals& t) { t.writeGame("maps", "x"); },
         install, "Cannot create folder \"{game}maps\": File exists"},
        {"a folder where the model goes",
         [](StagingRefusals& t) { t.m_root.makeFolder("game/models/" + entry(1).PrimaryModel); },
         install, "Cannot write file \"{game}models/{model}\": Is a directory"},
        {"a named pipe where the texture goes",
         [](StagingRefusals& t) {
             // restore() leaves no maps folder, and a pipe needs an existing folder to be made in.
             t.m_root.makeFolder("game/maps");
             t.pipe("game/maps/body.bmp");
         },
         install,
         "Cannot install \"{game}maps/body.bmp\": it is not a regular file (a named pipe)"},
        {"a named pipe where the texture list goes",
         [](StagingRefusals& t) {
             t.m_root.makeFolder("game/carchanger/cars");
             t.pipe("game/carchanger/cars/1.txt");
         },
         install,
         "Cannot install \"{game}carchanger/cars/1.txt\": it is not a regular file (a named pipe)"},
        // Permissions do not hold for root: the unprivileged run of the suite covers this.
        {"a maps folder that cannot be written",
         [](StagingRefusals& t) {
             // Read and execute still let the folder be listed and entered, so tree() can look
             // into it, but no file can be created there.
             t.m_root.makeFolder("game/maps");
             std::filesystem::permissions(t.m_root.path() / "game/maps",
                                          std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
         },
         install, "Cannot write file \"{game}maps/body.bmp\": Permission denied", true},
        {"no record number left",
         [](StagingRefusals& t) { t.m_root.makeFolder("game/carchanger/undo/2147483647"); },
         install, "No undo record number is left in \"{game}carchanger/undo\"."},
    };
}

} // namespace

// What staging would meet in the game folder, the dry run names as the run does, and neither
// changes anything: the folders to make, a target that is a folder or a named pipe, the undo
// record's number.
TEST_P(StagingRefusals, TheDryRunRefusesWhatTheRunRefuses)
{
    const StagingRefusal& c = GetParam();
    // Comes before any folder is touched; GTEST_SKIP returns from the test body.
    if (c.needsUser && ::geteuid() == 0)
        GTEST_SKIP() << "Permissions do not hold for root; the unprivileged run covers this.";
    // "{model}" is filled from the catalogue entry of car 1, the car the rows install, so the
    // expected path follows the catalogue.
    const std::map<std::string, std::string> folders = {
        {"root", m_root.dir()}, {"game", gameFolder()}, {"model", entry(1).PrimaryModel}};
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(testsupport::filledIn(argument, folders));
    const std::string problem = testsupport::filledIn(c.problem, folders);
    restore();
    c.spoil(*this);
    const auto before = tree();
    std::vector<std::string> dry = arguments;
    dry.push_back("--dry-run");
    EXPECT_EQ(command(dry), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("the installation would fail: Nothing would be "
                                       "installed; the game's files are as they are.\n" +
                                       problem));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(command(arguments), 1);
    EXPECT_THAT(m_err.str(), HasSubstr(problem));
    // One comparison covers both runs, so a folder made on the way to the refusal, such as
    // carchanger for the undo record, would show here.
    EXPECT_EQ(tree(), before);
    EXPECT_FALSE(m_root.exists("afile/x"));

    // Removes the obstacle, the restricted folder and "afile" included, so that the plain
    // installation has to succeed.
    restore();
    EXPECT_EQ(command(install({})), 0) << m_err.str();
}

INSTANTIATE_TEST_SUITE_P(Places, StagingRefusals, ::testing::ValuesIn(StagingRefusals::rows()),
                         ::testing::PrintToStringParamName());
