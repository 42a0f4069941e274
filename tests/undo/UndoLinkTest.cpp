// SPDX-License-Identifier: MIT
#include "UndoFixture.h"

#include "FolderTree.h"

#include "undo/Sha256.h"
#include "undo/UndoJob.h"

#include "TableRows.h"
#include <gmock/gmock.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

using testsupport::treeOf;

// Moves a folder or file elsewhere and leaves a symbolic link to it in its place.
void moveAndLink(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::rename(from, to);
    fs::create_symlink(to, from);
}

} // namespace

/// A game folder beside a canary folder outside it, with numbered folders as a player has them
/// (photos of 2024), a folder that looks like an unfinished record of ours, and a victim file.
class UndoLinkFixture : public UndoFixture
{
protected:
    UndoLinkFixture()
    {
        m_root.write("canary/2024/photo.jpg", "a photo of 2024");
        m_root.write("canary/7/notes.txt", "notes");
        m_root.write("canary/5/.carinstaller.record", "");
        m_root.write("canary/5/1.old", "looks like a kept file");
        m_root.write("canary/out/victim.txt", "the victim");
    }

    fs::path gameDir() const { return m_root.path() / "game"; }
    fs::path canary() const { return m_root.path() / "canary"; }

    std::string manifest(int number = 1) const
    {
        return game("carchanger/undo/" + std::to_string(number) + "/manifest");
    }
    void rewriteManifest(const std::string& text, int number = 1) const
    {
        writeGame("carchanger/undo/" + std::to_string(number) + "/manifest", text);
    }
    /// The manifest as a version before the folders were noted wrote it.
    static std::string withoutNotes(std::string text)
    {
        for (auto place = text.find("\nplace\t"); place != std::string::npos;
             place = text.find("\nplace\t"))
            text.erase(place + 1, text.find('\n', place + 1) - place);
        return text;
    }
};

namespace {

class UndoLinkRefusals;

struct LinkCase
{
    const char* name;
    bool installFirst;
    std::function<void(UndoLinkRefusals&)> link;
    const char* installSays;
    const char* undoSays;

    friend void PrintTo(const LinkCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class UndoLinkRefusals : public UndoLinkFixture, public ::testing::WithParamInterface<LinkCase>
{
public:
    static std::vector<LinkCase> cases()
    {
        return {
            {"carchanger a link to a folder outside", false,
             [](UndoLinkRefusals& t) {
                 moveAndLink(t.gameDir() / "carchanger", t.canary() / "carchanger");
                 t.m_root.write("canary/carchanger/undo/2024/photo.jpg", "another photo");
             },
             "carchanger", "carchanger\" is a symbolic link"},
            {"carchanger\\undo a link to a folder outside", false,
             [](UndoLinkRefusals& t) {
                 t.m_root.makeFolder("game/carchanger");
                 fs::create_directory_symlink(t.canary(), t.gameDir() / "carchanger/undo");
             },
             "undo\" is a symbolic link", "undo\" is a symbolic link"},
            {"a record folder a link to a valid record outside", true,
             [](UndoLinkRefusals& t) {
                 moveAndLink(t.gameDir() / "carchanger/undo/1", t.canary() / "record");
             },
             nullptr, "Undo record 1 is damaged: its folder"},
            {"a manifest a link to a valid manifest outside", true,
             [](UndoLinkRefusals& t) {
                 moveAndLink(t.gameDir() / "carchanger/undo/1/manifest", t.canary() / "manifest");
             },
             nullptr, "Undo record 1 is damaged: its manifest is a symbolic link"},
        };
    }
};

} // namespace

// Links in the place of the program's own folders: nothing is followed, nothing behind them
// is removed, and the run or the undo names the link: an install clears no numbered folder
// without a manifest behind a linked "carchanger\undo", and an undo takes no linked record for
// its own.
TEST_P(UndoLinkRefusals, LinksInThePlaceOfTheRecordsAreRefusedByNameAndNothingBehindThemChanges)
{
    const LinkCase& c = GetParam();
    writeStockGame();
    if (c.installFirst)
        installRecorded("Flash GT");
    c.link(*this);
    const auto game = treeOf(gameDir());
    const auto outside = treeOf(canary());

    if (c.installSays) {
        const auto installed = runJob("Comet");
        ASSERT_FALSE(installed.ok());
        EXPECT_THAT(installed.failure().text(), HasSubstr(c.installSays));
        EXPECT_EQ(treeOf(gameDir()), game);
        EXPECT_EQ(treeOf(canary()), outside);
    } else {
        // The next installation goes by the linked record: it neither removes nor
        // numbers into it.
        installRecorded("Comet");
        EXPECT_EQ(treeOf(canary()), outside);
        EXPECT_TRUE(inGame("carchanger/undo/2/manifest"));
        ASSERT_EQ(command({"--undo"}), 0) << m_err.str();
    }
    const auto beforeUndo = treeOf(gameDir());
    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr(c.undoSays));
    EXPECT_EQ(treeOf(gameDir()), beforeUndo);
    EXPECT_EQ(treeOf(canary()), outside);
}

INSTANTIATE_TEST_SUITE_P(, UndoLinkRefusals, ::testing::ValuesIn(UndoLinkRefusals::cases()),
                         ::testing::PrintToStringParamName());

namespace {

enum class Notes
{
    None,
    NoneForIt,
    Forged
};

class UndoLinkForgedEntries : public UndoLinkFixture,
                              public ::testing::WithParamInterface<std::tuple<bool, Notes>>
{
};

const char* nameOf(Notes notes)
{
    return notes == Notes::None        ? "NoNotes"
           : notes == Notes::NoneForIt ? "NoNoteForIt"
                                       : "AForgedNote";
}

void PrintTo(Notes notes, std::ostream* out)
{
    *out << nameOf(notes);
}

// "RemovedNoNotes", "ReplacedAForgedNote".
std::string forgedEntryName(const ::testing::TestParamInfo<std::tuple<bool, Notes>>& info)
{
    const auto [replace, notes] = info.param;
    return std::string(replace ? "Replaced" : "Removed") + nameOf(notes);
}

} // namespace

// A manifest is a file in the game folder: an entry whose path runs through a link that leads
// outside must not steer a write or a removal there, whether the record notes no folders (as a
// record of a program that notes none), notes none for that path, or notes another folder for
// it: the outside file is neither replaced nor deleted.
TEST_P(UndoLinkForgedEntries, AManifestEntryThroughALinkLeadingOutsideMakesTheRecordDamaged)
{
    const auto [replace, notes] = GetParam();
    writeStockGame();
    installRecorded("Flash GT");
    fs::create_directory_symlink(canary() / "out", gameDir() / "maps/out");

    std::string text = manifest();
    std::string kept;
    if (notes == Notes::None)
        text = withoutNotes(text);
    if (notes == Notes::Forged) {
        struct stat maps = {};
        ASSERT_EQ(::stat((gameDir() / "maps").c_str(), &maps), 0);
        text.insert(text.find("\nfile\t") + 1, "place\t" + std::to_string(maps.st_dev) + "\t" +
                                                   std::to_string(maps.st_ino) + "\tmaps\\out\n");
    }
    const auto end = text.find("end\t");
    const int count = std::stoi(text.substr(end + 4));
    if (replace) {
        kept = std::to_string(count + 1) + ".old";
        writeGame("carchanger/undo/1/" + kept, "forged");
    }
    text = text.substr(0, end) + "file\t" +
           (replace ? undo::sha256Of("forged") : std::string("-")) + "\t" +
           undo::sha256Of("the victim") + "\tmaps\\out\\victim.txt\nend\t" +
           std::to_string(count + 1) + "\n";
    rewriteManifest(text);
    const auto game = treeOf(gameDir());
    const auto outside = treeOf(canary());

    EXPECT_EQ(command({"--undo", "--force"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("Undo record 1 is damaged"));
    EXPECT_THAT(m_err.str(), HasSubstr("maps\\out"));
    EXPECT_EQ(treeOf(gameDir()), game);
    EXPECT_EQ(treeOf(canary()), outside);
}

INSTANTIATE_TEST_SUITE_P(, UndoLinkForgedEntries,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Notes::None, Notes::NoneForIt,
                                                              Notes::Forged)),
                         forgedEntryName);

namespace {

struct MovedFolder
{
    const char* name;
    const char* folder;
    const char* movedTo;
    const char* texture;
    bool oldRecord;
    bool undone;

    friend void PrintTo(const MovedFolder& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class UndoLinkMovedFolders : public UndoLinkFixture,
                             public ::testing::WithParamInterface<MovedFolder>
{
};

} // namespace

// Links the player made keep working: a models folder moved to another disk and linked back,
// a folder of textures (maps\sub) on another disk, and a maps folder moved within the game
// folder behind an absolute link, installed into and undone, also by a record of before the
// folders were noted where its path stays inside. A record without notes does not follow a
// link out of the game folder.
TEST_P(UndoLinkMovedFolders, ThePlayersOwnFolderLinksKeepWorkingForInstallationAndUndo)
{
    const MovedFolder& c = GetParam();
    writeStockGame();
    const std::string texture = c.texture;
    m_input.MapFiles = {texture == "body.bmp" ? "body.bmp" : "sub\\body.bmp"};
    m_root.write("package/maps/" + texture, "BODY");
    writeGame("maps/" + texture, "stock texture");
    moveAndLink(gameDir() / c.folder, m_root.path() / c.movedTo);
    const auto stock = treeOf(gameDir());
    const auto moved = treeOf(m_root.path() / c.movedTo);
    const auto outside = treeOf(canary());

    installRecorded("Flash GT");
    EXPECT_EQ(game("models/" + m_input.Cars.front().PrimaryModel), "MODEL");
    EXPECT_EQ(game("maps/" + texture), "BODY");
    EXPECT_TRUE(fs::is_symlink(gameDir() / c.folder));
    if (c.oldRecord)
        rewriteManifest(withoutNotes(manifest()));
    const auto installed = treeOf(m_root.path() / c.movedTo);

    EXPECT_EQ(command({"--undo"}), c.undone ? 0 : 1) << m_err.str();
    EXPECT_TRUE(fs::is_symlink(gameDir() / c.folder));
    if (c.undone) {
        EXPECT_EQ(treeOf(gameDir()), stock);
        EXPECT_EQ(treeOf(m_root.path() / c.movedTo), moved);
    } else {
        EXPECT_THAT(m_err.str(), HasSubstr("lies outside the game folder"));
        EXPECT_EQ(treeOf(m_root.path() / c.movedTo), installed);
    }
    EXPECT_EQ(treeOf(canary()), outside);
}

INSTANTIATE_TEST_SUITE_P(
    , UndoLinkMovedFolders,
    ::testing::ValuesIn(std::vector<MovedFolder>{
        {"models on another disk", "models", "otherdisk/models", "body.bmp", false, true},
        {"maps\\sub on another disk", "maps/sub", "otherdisk/sub", "sub/body.bmp", false, true},
        {"maps moved inside the game folder", "maps", "game/data/maps", "body.bmp", false, true},
        {"maps moved inside, a record without notes", "maps", "game/data/maps", "body.bmp", true,
         true},
        {"models on another disk, a record without notes", "models", "otherdisk/models", "body.bmp",
         true, false},
    }),
    ::testing::PrintToStringParamName());

// A game folder copied elsewhere (to a new disk, from a backup) gives every folder another
// inode: its records are still undone where their paths stay inside the game folder.
TEST_F(UndoLinkFixture, AGameFolderCopiedElsewhereIsStillUndone)
{
    writeStockGame();
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    fs::copy(gameDir(), m_root.path() / "copy", fs::copy_options::recursive);
    fs::remove_all(gameDir());
    fs::rename(m_root.path() / "copy", gameDir());

    EXPECT_EQ(command({"--undo"}), 0) << m_err.str();
    EXPECT_EQ(gameFiles(), stock);
}

namespace {

// Runs body in a child process with a mount namespace of its own (as root, or through an
// unprivileged user namespace), where it may mount file systems that go with it. Answers the
// child's exit status, or 77 when no namespace can be made here.
int inMountNamespace(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                ::_exit(77);
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// The undo puts kept files back by a link and a rename: on a small file system with too
// little room for a copy of what it puts back, it succeeds, as the installation did, and never
// fails with "No space left on device". Where it must
// copy (a kept copy on another file system, here forced), the lack of space is said as such
// and nothing changes.
TEST_F(UndoLinkFixture, AnUndoOnANearlyFullFileSystemPutsEverythingBack)
{
    const fs::path log = m_root.path() / "child.log";
    const int status = inMountNamespace([&]() -> int {
        std::ofstream out(log);
        if (::mount("full", gameDir().c_str(), "tmpfs", 0, "size=4m") != 0)
            return 77;
        m_input.BackupModels = false;
        m_input.BackupSounds = false;
        m_input.BackupVehicleTable = false;
        writeStockGame();
        const auto& car = m_input.Cars.front();
        for (const std::string* model : {&car.PrimaryModel, &car.SecondaryModel, &car.CrashModel})
            writeGame("models/" + *model, std::string(900 * 1024, 'S'));
        // All but 640 KiB taken.
        struct statvfs space = {};
        ::statvfs(gameDir().c_str(), &space);
        const std::uint64_t free = space.f_bavail * space.f_frsize;
        writeGame("filler", std::string(free - 640 * 1024, 'F'));
        const auto stock = treeOf(gameDir());
        try {
            installRecorded("Flash GT");
        } catch (const std::exception& error) {
            out << "install: " << error.what() << "\n";
            return 1;
        }
        ::statvfs(gameDir().c_str(), &space);
        if (space.f_bavail * space.f_frsize >= 3 * 900 * 1024) {
            out << "room enough for a copy: the test shows nothing\n";
            return 1;
        }
        const auto installed = treeOf(gameDir());

        const auto undoWith = [](undo::UndoJob& job) {
            const auto plan = job.plan(0);
            if (!plan)
                return plan.failure().text();
            const auto ran = job.run(false);
            return ran ? std::string() : ran.failure().text();
        };
        {
            undo::UndoJob job(m_fs, m_input.GameFolder);
            job.UndoLink = [](int, const char*, int, const char*) { return EXDEV; };
            const std::string failed = undoWith(job);
            if (failed.find("No space left on device") == std::string::npos ||
                treeOf(gameDir()) != installed) {
                out << "forced copy: " << failed << "\n";
                return 1;
            }
        }
        undo::UndoJob job(m_fs, m_input.GameFolder);
        if (const std::string failed = undoWith(job); !failed.empty()) {
            out << "undo: " << failed << "\n";
            return 1;
        }
        if (treeOf(gameDir()) != stock) {
            out << "the game is not as it was\n";
            return 1;
        }
        return 0;
    });
    if (status == 77)
        GTEST_SKIP() << "no mount namespace can be made here";
    std::ifstream in(log);
    EXPECT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(in), {});
}

// An undo whose record cannot be removed afterwards says that every file was put back and why
// the record stays, not only "Cannot remove the undo record"; the next undo, once
// the folder can be written, finds the files as before and removes the record.
TEST_F(UndoLinkFixture, AnUndoWhoseRecordCannotBeRemovedSaysEveryFileWasPutBack)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder stops no removal as root";
    writeStockGame();
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    const auto records = gameDir() / "carchanger/undo";
    fs::permissions(records, fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_EQ(command({"--undo"}), 1);
    fs::permissions(records, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_THAT(m_out.str(), HasSubstr("Undid installation 1 (Flash GT)"));
    EXPECT_THAT(m_err.str(),
                HasSubstr("Every file of installation 1 was put back, but its undo record \""));
    EXPECT_THAT(m_err.str(), HasSubstr("1\" could not be removed: Permission denied."));
    EXPECT_TRUE(inGame("carchanger/undo/1/manifest"));

    EXPECT_EQ(command({"--undo"}), 0) << m_err.str();
    EXPECT_EQ(gameFiles(), stock);
}

// An undo of several records is one commit; what fails after it is said as it is: the newer
// records that went are undone, and the one that cannot be removed stays with every older one,
// whose files are put back too ("Nothing was undone" is wrong once the commit is made). Undoing
// those again finds every file put back and removes the records.
TEST_F(UndoLinkFixture, AnUndoOfSeveralRecordsSaysWhichWereUndoneAndWhichStay)
{
    writeStockGame();
    const auto stock = gameFiles();
    for (const char* car : {"First", "Second", "Third"}) {
        m_root.write("package/models/car.4ds", std::string("MODEL of ") + car);
        installRecorded(car);
    }
    // A link where record 2 is moved aside to be removed: it cannot go.
    const auto records = gameDir() / "carchanger/undo";
    fs::create_directory_symlink(canary(), records / ".removed-2");

    std::vector<int> told;
    {
        undo::UndoJob job(m_fs, m_input.GameFolder);
        ASSERT_TRUE(job.plan(1).ok());
        const auto ran =
            job.run(false, nullptr, [&told](const undo::UndoRecord& record, const auto&) {
                told.push_back(record.Number);
            });
        ASSERT_FALSE(ran.ok());
        EXPECT_EQ(ran.failure().text(),
                  "Installation 3 was undone.\n"
                  "Every file of installations 2 and 1 was put back, but the undo record \"" +
                      m_input.GameFolder +
                      "carchanger\\undo\\2\" could not be removed: Not a directory. Undo them "
                      "again once that folder can be written to: the undo finds the files put "
                      "back and removes the records.");
    }
    EXPECT_EQ(told, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(inGame("carchanger/undo/3"));
    EXPECT_TRUE(inGame("carchanger/undo/2/manifest"));
    EXPECT_TRUE(inGame("carchanger/undo/1/manifest"));
    EXPECT_EQ(game("models/" + m_input.Cars.front().PrimaryModel),
              "stock " + m_input.Cars.front().PrimaryModel);

    fs::remove(records / ".removed-2");
    EXPECT_EQ(command({"--undo", "1"}), 0) << m_err.str();
    EXPECT_EQ(gameFiles(), stock);
    EXPECT_TRUE(fs::exists(canary() / "2024/photo.jpg"));
}
