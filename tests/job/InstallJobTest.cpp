// SPDX-License-Identifier: MIT
#include "TableRows.h"
#include "UndoFixture.h"

#include "records/CarListFormat.h"
#include "staging/GameFolderLock.h"
#include "staging/InstallProgress.h"

#include <gmock/gmock.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

bool isRoot()
{
    return ::geteuid() == 0;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Runs a step of the test at the moment the first game file is about to be replaced.
struct AtCommit final : staging::CommitObserver
{
    explicit AtCommit(std::function<void()> step) : m_step(std::move(step)) {}
    void beforeCommit(const std::vector<staging::StagedFile>&) override { m_step(); }
    std::function<void()> m_step;
};

class InstallJob : public UndoFixture
{
protected:
    std::vector<records::CarListRow> carList() const
    {
        return records::decodeCarList(game("carchanger/cars/carlist.sav")).Rows;
    }

    // A second installation of the same package over another car, through a file system of
    // its own, as another window or process would make it.
    platform::Result<job::InstallJobOutcome> otherRun(int car)
    {
        platform::FileSystem fs(m_root.path() / "prefix", m_root.path());
        job::InstallJobInput input;
        input.Install = m_input;
        input.Install.Cars = {entry(car)};
        input.ModCarName = "Comet";
        input.Cars = {{car, "Car " + std::to_string(car)}};
        return job::InstallJob(fs).run(input);
    }
};

class JobRecordFailures;

struct JobRecordFailure
{
    const char* name;
    std::function<void(JobRecordFailures&)> spoil;
    std::string modCar;
    const char* says;
    bool needsUser;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const JobRecordFailure& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

class JobRecordFailures : public InstallJob, public ::testing::WithParamInterface<JobRecordFailure>
{
public:
    static std::vector<JobRecordFailure> rows();
};

std::vector<JobRecordFailure> JobRecordFailures::rows()
{
    return {
        {"car list a folder",
         [](JobRecordFailures& t) {
             std::filesystem::remove(t.m_root.path() / "game/carchanger/cars/carlist.sav");
             t.m_root.makeFolder("game/carchanger/cars/carlist.sav/inside");
         },
         "Flash GT", "carlist.sav", false},
        {"texture list a folder",
         [](JobRecordFailures& t) {
             std::filesystem::remove(t.m_root.path() / "game/carchanger/cars/1.txt");
             t.m_root.makeFolder("game/carchanger/cars/1.txt");
         },
         "Flash GT", "1.txt\": Is a directory", false},
        {"a list of 65,535 rows",
         [](JobRecordFailures& t) {
             const std::vector<records::CarListRow> full(65'535, {"mod", {"car", "7"}, 0});
             t.writeGame("carchanger/cars/carlist.sav", records::encodeCarList(full));
         },
         "Flash GT", "carlist.sav", false},
        {"a car name of 70,000 bytes", [](JobRecordFailures&) {}, std::string(70'000, 'n'),
         "carlist.sav", false},
        {"the car list unreadable",
         [](JobRecordFailures& t) {
             std::filesystem::permissions(t.m_root.path() / "game/carchanger/cars/carlist.sav",
                                          std::filesystem::perms::none);
         },
         "Flash GT", "Permission denied", true},
        {"carchanger\\cars read-only",
         [](JobRecordFailures& t) {
             std::filesystem::permissions(t.m_root.path() / "game/carchanger/cars",
                                          std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
         },
         "Flash GT", "Permission denied", true},
    };
}

} // namespace

// A record that cannot be written must not fail the run after the models and textures are
// replaced, with the car unrecorded: every such failure is found before a game file changes.
TEST_P(JobRecordFailures, ARecordThatCannotBeWrittenStopsTheRunBeforeAnyGameFileChanges)
{
    const JobRecordFailure& c = GetParam();
    if (c.needsUser && isRoot())
        GTEST_SKIP() << "Permissions do not hold for root; the unprivileged run covers this.";
    if (std::filesystem::exists(m_root.path() / "game/carchanger/cars"))
        std::filesystem::permissions(m_root.path() / "game/carchanger/cars",
                                     std::filesystem::perms::owner_all);
    std::filesystem::remove_all(m_root.path() / "game");
    writeStockGame();
    c.spoil(*this);
    const auto before = gameFiles();

    const auto result = runJob(c.modCar);

    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.failure().text(), HasSubstr("Nothing was installed"));
    EXPECT_THAT(result.failure().text(), HasSubstr(c.says));
    EXPECT_EQ(gameFiles(), before);
    std::filesystem::permissions(m_root.path() / "game/carchanger/cars",
                                 std::filesystem::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Records, JobRecordFailures, ::testing::ValuesIn(JobRecordFailures::rows()),
                         ::testing::PrintToStringParamName());

// Two wizards finishing into one game folder must not both succeed, each recording its own car
// over the other's list: the second waits for nobody, is told to try again, and changes nothing.
// Taken in turn, both runs leave their rows.
TEST_F(InstallJob, ASecondRunOrAnUndoDuringARunGetsTheLockMessageAndChangesNothing)
{
    writeStockGame();
    installRecorded("Flash GT");
    std::string secondRun;
    int undoStatus = 0;
    std::string undoMessage;
    std::map<std::string, std::string> meanwhile;
    AtCommit during([&] {
        meanwhile = gameFiles();
        std::thread other([&] {
            const auto result = otherRun(5);
            secondRun = result.ok() ? "succeeded" : result.failure().text();
        });
        other.join();
        undoStatus = command({"--undo"});
        undoMessage = m_err.str();
        EXPECT_EQ(gameFiles(), meanwhile);
    });

    installRecorded("Flash GT", {}, &during);

    EXPECT_EQ(secondRun, staging::GameFolderBusy);
    EXPECT_EQ(undoStatus, 1);
    EXPECT_THAT(undoMessage, HasSubstr(std::string(staging::GameFolderBusy)));
    EXPECT_TRUE(inGame("carchanger/undo/1/manifest")) << "the undo took nothing away";
    EXPECT_TRUE(inGame("carchanger/undo/2/manifest"));

    // In turn, the second run records its car beside the rows that are on disk by then.
    ASSERT_TRUE(otherRun(5).ok());
    std::vector<std::string> ids;
    for (const auto& row : carList())
        ids.push_back(row.SubItems.at(1) + " " + row.Caption);
    EXPECT_EQ(ids, (std::vector<std::string>{"204 (no name)", "1 Flash GT", "5 Comet"}));
}

// The same across processes: the fault-injection driver, run while this process holds the
// game folder, gets the message and leaves the game as it was.
TEST_F(InstallJob, AnotherProcessGetsTheLockMessage)
{
    writeStockGame();
    m_root.write("package/setup.ini", "Flash GT, Anna, anna@example.org\r\ncar.4ds\r\ncrash.4ds\r\n"
                                      "body.bmp\r\n");
    const auto before = gameFiles();
    auto lock = staging::GameFolderLock::take(m_root.path() / "game");
    ASSERT_TRUE(lock.ok());

    const std::string command =
        std::string(INSTALL_DRIVER) + " install '" + (m_root.path() / "prefix").string() + "' '" +
        (m_root.path() / "package").string() + "' '" + m_input.GameFolder + "' --car 1 2>&1";
    FILE* driver = ::popen(command.c_str(), "r");
    ASSERT_NE(driver, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, driver))
        output += buffer;
    const int status = ::pclose(driver);

    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_THAT(output, HasSubstr(std::string(staging::GameFolderBusy)));
    EXPECT_EQ(gameFiles(), before);
}

// When a commit failed and putting back failed too, the message pointed at a work file that the
// next run's clean-up removed, and the undo record was thrown away: the old content was lost.
// The record stays whole, and the undo puts the game back.
TEST_F(InstallJob, WhenPuttingBackFailsTooTheRecordStaysAndUndoesTheRun)
{
    writeStockGame();
    std::filesystem::remove_all(m_root.path() / "game/carchanger");
    const auto stock = gameFiles();
    // The last file of the run is the car list, new here: a folder in its place stops the
    // commit there, after every game file was replaced.
    AtCommit block([&] { m_root.makeFolder("game/carchanger/cars/carlist.sav/inside"); });
    job::InstallJobSeams seams;
    seams.BeforeCommit = &block;
    seams.Restore = [](const char*, const char*) { return EIO; };

    const auto result = runJob("Flash GT", std::move(seams));

    ASSERT_FALSE(result.ok());
    const std::string text = result.failure().text();
    EXPECT_THAT(text, HasSubstr("not every file could be put back; the game folder is partly "
                                "changed. Run \"carinstaller --undo\" to put it back (undo "
                                "record 1)."));
    EXPECT_THAT(text, HasSubstr("carlist.sav\": Is a directory"));
    EXPECT_THAT(
        text, HasSubstr("models/" + m_input.Cars.front().PrimaryModel + "\": Input/output error"));
    ASSERT_TRUE(inGame("carchanger/undo/1/manifest"));

    std::filesystem::remove_all(m_root.path() / "game/carchanger/cars/carlist.sav");
    // The wizard that failed still runs: its work files beside the game files are gone all the
    // same, since the record holds what they held.
    EXPECT_EQ(command({"--undo"}), 0) << m_err.str();
    EXPECT_EQ(gameFiles(), stock);
}

// A folder named 2147483647 made the next record -2147483648, which was never listed; a
// record numbered in the millions made the clean-up probe every number below it.
TEST_F(InstallJob, RecordNumbersStopBelowTwoToTheThirtyFirst)
{
    writeStockGame();
    writeGame("carchanger/undo/99999999999999999999/note", "not a record");
    writeGame("carchanger/undo/2147483646/manifest", "a record of another run");

    installRecorded("Flash GT");
    EXPECT_TRUE(inGame("carchanger/undo/2147483647/manifest"));

    const auto before = gameFiles();
    const auto result = runJob("Comet");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.failure().text(), HasSubstr("No undo record number is left in \"" +
                                                   m_input.GameFolder + "carchanger\\undo\"."));
    EXPECT_EQ(gameFiles(), before);
    EXPECT_EQ(game("carchanger/undo/99999999999999999999/note"), "not a record");
}

namespace {

class DamagedRecords;

struct DamagedRecord
{
    const char* name;
    std::function<void(DamagedRecords&)> spoil;
    const char* says;
};

void PrintTo(const DamagedRecord& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

class DamagedRecords : public InstallJob, public ::testing::WithParamInterface<DamagedRecord>
{
public:
    static std::vector<DamagedRecord> rows();

protected:
    std::filesystem::path record(std::string_view name) const
    {
        return m_root.path() / "game/carchanger/undo/1" / name;
    }

    void cutManifest()
    {
        std::string text = m_root.read("game/carchanger/undo/1/manifest");
        text.erase(text.rfind('\n', text.size() - 2) + 1);
        m_root.write("game/carchanger/undo/1/manifest", text);
    }
};

std::vector<DamagedRecord> DamagedRecords::rows()
{
    return {
        {"a kept copy with other bytes",
         [](DamagedRecords& t) { t.m_root.write("game/carchanger/undo/1/4.old", "other bytes"); },
         "4.old"},
        {"a kept copy cut short",
         [](DamagedRecords& t) { std::filesystem::resize_file(t.record("4.old"), 2); }, "4.old"},
        {"a kept copy made a link",
         [](DamagedRecords& t) {
             std::filesystem::remove(t.record("4.old"));
             std::filesystem::create_symlink(t.m_root.path() / "game/maps/other.bmp",
                                             t.record("4.old"));
         },
         "not a plain file"},
        {"a manifest cut at a line's end", [](DamagedRecords& t) { t.cutManifest(); }, "cut short"},
        {"a kept file no entry names",
         [](DamagedRecords& t) { t.m_root.write("game/carchanger/undo/1/99.old", "stray"); },
         "99.old"},
    };
}

} // namespace

// An undo trusted the copies its record kept: one with other bytes, cut short, or a link was
// put back as it was, and the record deleted. Each makes the record damaged now, before
// anything is undone; so does a manifest cut at a line's end, and a file no entry names.
TEST_P(DamagedRecords, AnUndoChecksEveryKeptCopyBeforeItTouchesAnything)
{
    const DamagedRecord& c = GetParam();
    writeStockGame();
    installRecorded("Flash GT");
    c.spoil(*this);
    const auto spoilt = gameFiles();

    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("Undo record 1 is damaged"));
    EXPECT_THAT(m_err.str(), HasSubstr(c.says));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(gameFiles(), spoilt);
}

INSTANTIATE_TEST_SUITE_P(, DamagedRecords, ::testing::ValuesIn(DamagedRecords::rows()),
                         ::testing::PrintToStringParamName());

// An older damaged record keeps the newer one from being undone too: nothing is undone.
TEST_F(InstallJob, AnOlderDamagedRecordKeepsTheNewerOneFromBeingUndone)
{
    writeStockGame();
    installRecorded("Flash GT");
    installRecorded("Comet");
    m_root.write("game/carchanger/undo/1/99.old", "stray");
    const auto both = gameFiles();
    EXPECT_EQ(command({"--undo", "1"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("Undo record 1 is damaged"));
    EXPECT_EQ(gameFiles(), both);
}

// The window's file system had listed models before the model appeared in another letter case;
// the run, handed a copy of it, trusted that listing under its lock, wrote a second file beside
// the stock one and reported success. A run trusts only what it lists itself.
TEST_F(InstallJob, ARunTrustsNoListingMadeBeforeItsLock)
{
    writeStockGame();
    const std::string primary = m_input.Cars.front().PrimaryModel;
    std::filesystem::remove(m_root.path() / "game/models" / primary);
    platform::FileSystem window(m_root.path() / "prefix", m_root.path());
    EXPECT_FALSE(window.fileExists(m_input.GameFolder + "models\\" + primary));
    writeGame("models/" + upper(primary), "stock model");

    platform::FileSystem worker = window;
    job::InstallJobInput input;
    input.Install = m_input;
    input.ModCarName = "Flash GT";
    input.Cars = {{Car, "Car one"}};
    ASSERT_TRUE(job::InstallJob(worker).run(input).ok());

    std::vector<std::string> spellings;
    for (const auto& item : std::filesystem::directory_iterator(m_root.path() / "game/models")) {
        if (upper(item.path().filename().string()) == upper(primary))
            spellings.push_back(item.path().filename().string());
    }
    EXPECT_EQ(spellings, std::vector<std::string>{upper(primary)}) << "one Windows name, one file";
    EXPECT_EQ(game("models/" + upper(primary)), "MODEL");
}

// The descriptors handed to the write-back thread lost close-on-exec: a program started by any
// thread of the wizard meanwhile held the staged files open.
TEST_F(InstallJob, NoDescriptorOfAStagedFileIsInherited)
{
    writeStockGame();
    m_root.write("package/models/car.4ds", std::string(64u << 20, 'x'));
    struct Watch final : staging::InstallProgress
    {
        int inheritable = 0;
        void copying(std::string_view, std::uint64_t, std::uint64_t) override
        {
            DIR* dir = ::opendir("/proc/self/fd");
            while (const dirent* entry = ::readdir(dir)) {
                char target[4096] = {};
                const std::string link = std::string("/proc/self/fd/") + entry->d_name;
                if (::readlink(link.c_str(), target, sizeof target - 1) <= 0)
                    continue;
                const int flags = ::fcntl(std::atoi(entry->d_name), F_GETFD);
                if (std::string_view(target).find(".carinstaller-") != std::string_view::npos &&
                    flags >= 0 && (flags & FD_CLOEXEC) == 0)
                    ++inheritable;
            }
            ::closedir(dir);
        }
        void flushing() override {}
    } watch;

    job::InstallJobInput input;
    input.Install = m_input;
    input.ModCarName = "Flash GT";
    input.Cars = {{Car, "Car one"}};
    ASSERT_TRUE(job::InstallJob(m_fs).run(input, &watch).ok());
    EXPECT_EQ(watch.inheritable, 0);
}
