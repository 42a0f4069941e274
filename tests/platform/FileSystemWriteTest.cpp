// SPDX-License-Identifier: MIT
#include "WinePrefixFixture.h"

#include "platform/InOutError.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Checks what copying, writing and creating folders leave on the host disk: contents, modes,
// names, hard links and error texts. The fixture puts an old model on drive C: and a new one in
// the working folder, where relative names such as "new.4ds" are looked up. Tests act through fs()
// and mostly inspect the result with host calls, so the lookup code does not vouch for itself.
// Failed calls must throw InOutError, and listing the folders afterwards shows whether a stray
// file or folder stayed behind.
class Write : public WinePrefixFixture
{
protected:
    Write()
    {
        writeHost(m_driveC / "Games" / "MODELS" / "FordTCO00.4DS", "old model");
        writeHost(m_work / "new.4ds", "new model");
    }

    // Returns the permission bits with setuid, setgid and sticky, without the file type. If stat
    // fails, the zeroed entry gives 0, which matches no mode expected here.
    static mode_t modeOf(const std::filesystem::path& path)
    {
        // The word struct is needed because the function stat hides the type of the same name.
        struct stat entry = {};
        ::stat(path.c_str(), &entry);
        return entry.st_mode & 07777;
    }
};

// Sets the process umask for one test and puts the old one back.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    // Also runs when an ASSERT leaves the test early; otherwise the mask would carry over to later
    // tests in this process.
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST_F(Write, CopyOverwritesTheFileTheGameOpensWhateverItsCase)
{
    // A host file system that minds case could hold both spellings side by side, so the listings
    // below must still show one folder and one file.
    ASSERT_NO_THROW(fs().copyFile("new.4ds", "C:\\Games\\models\\fordtco00.4ds"));
    EXPECT_THAT(entries(m_driveC / "Games"), ElementsAre("MODELS"));
    EXPECT_THAT(entries(m_driveC / "Games" / "MODELS"), ElementsAre("FordTCO00.4DS"));
    EXPECT_EQ(readHost(m_driveC / "Games" / "MODELS" / "FordTCO00.4DS"), "new model");
}

struct FailedCopy
{
    const char* Name;
    const char* Source;
    const char* Target;
};

void PrintTo(const FailedCopy& c, std::ostream* out)
{
    *out << c.Name;
}

// The rows fail at different stages: finding the target, finding the source, or reading it. All
// run against the same "Out" folder, which holds keep.txt and an empty Dir.
const FailedCopy failedCopies[] = {
    {"TargetFolderMissing", "new.4ds", "C:\\Out\\Missing\\keep.txt"},
    {"TargetIsAFolder", "new.4ds", "C:\\Out\\Dir"},
    {"SourceIsAFolder", "srcdir", "C:\\Out\\keep.txt"},
    {"SourceMissing", "absent.txt", "C:\\Out\\keep.txt"},
    {"TargetDriveUnmapped", "new.4ds", "Q:\\Out\\keep.txt"},
    // Opens fine, then fails to read: the temporary file already exists by then.
    {"SourceUnreadable", "/proc/self/mem", "C:\\Out\\keep.txt"},
};

class FailedCopies : public Write, public testing::WithParamInterface<FailedCopy>
{
};

TEST_P(FailedCopies, FailedCopyLeavesTheTargetWholeAndNoTemporaryFile)
{
    writeHost(m_driveC / "Out" / "keep.txt", "old");
    // create_directory makes a single level, so writeHost has to create "Out" first.
    std::filesystem::create_directory(m_driveC / "Out" / "Dir");
    std::filesystem::create_directory(m_work / "srcdir");
    const FailedCopy& c = GetParam();
    EXPECT_THROW(fs().copyFile(c.Source, c.Target), platform::InOutError);
    EXPECT_THAT(entries(m_driveC / "Out"), ElementsAre("Dir", "keep.txt"));
    // A copy that went into the folder, as cp does when its target is one, would show up here.
    EXPECT_TRUE(entries(m_driveC / "Out" / "Dir").empty());
    EXPECT_EQ(readHost(m_driveC / "Out" / "keep.txt"), "old");
}

INSTANTIATE_TEST_SUITE_P(Copies, FailedCopies, testing::ValuesIn(failedCopies),
                         testing::PrintToStringParamName());

struct SelfCopy
{
    const char* Name;
    const char* Target;
};

void PrintTo(const SelfCopy& c, std::ostream* out)
{
    *out << c.Name;
}

const SelfCopy selfCopies[] = {
    {"SameName", "new.4ds"},
    {"OtherCase", "NEW.4DS"},
    {"HardLink", "C:\\LINKED.4ds"},
};

class SelfCopies : public Write, public testing::WithParamInterface<SelfCopy>
{
};

TEST_P(SelfCopies, CopyOntoItselfKeepsTheFile)
{
    // Two names in different folders for one file: comparing paths cannot tell that source and
    // target are the same. Hard links need both folders on one file system.
    std::filesystem::create_hard_link(m_work / "new.4ds", m_driveC / "linked.4ds");
    const SelfCopy& c = GetParam();
    EXPECT_NO_THROW(fs().copyFile("new.4ds", c.Target));
    // Emptying the target before reading the source would lose the content here.
    EXPECT_EQ(readHost(m_work / "new.4ds"), "new model");
    // Left alone, not replaced by an equal copy: the link still joins both names.
    EXPECT_EQ(std::filesystem::hard_link_count(m_work / "new.4ds"), 2u);
    EXPECT_THAT(entries(m_work), ElementsAre("new.4ds"));
}

INSTANTIATE_TEST_SUITE_P(Targets, SelfCopies, testing::ValuesIn(selfCopies),
                         testing::PrintToStringParamName());

TEST_F(Write, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode)
{
    // New files ask for 0666, and 0666 without the bits of 027 is 0640. A result of 0600, the mode
    // mkstemp gives, would mean a temporary file's own mode had stayed.
    const UmaskScope mask(027);
    ASSERT_NO_THROW(fs().copyFile("new.4ds", "C:\\fresh.4ds"));
    EXPECT_EQ(modeOf(m_driveC / "fresh.4ds"), 0640u);
    fs().writeFile("C:\\written.txt", "w");
    EXPECT_EQ(modeOf(m_driveC / "written.txt"), 0640u);

    const auto model = m_driveC / "Games" / "MODELS" / "FordTCO00.4DS";
    // Chosen so that the mask would show: 0751 would drop to 0750, and 0604 below to 0600.
    std::filesystem::permissions(model, std::filesystem::perms(0751));
    ASSERT_NO_THROW(fs().copyFile("new.4ds", "C:\\Games\\MODELS\\FordTCO00.4DS"));
    EXPECT_EQ(modeOf(model), 0751u);
    std::filesystem::permissions(model, std::filesystem::perms(0604));
    fs().writeFile("C:\\Games\\MODELS\\FordTCO00.4DS", "again");
    EXPECT_EQ(modeOf(model), 0604u);
}

TEST_F(Write, CopyKeepsEveryByteOfBigAndOfSizelessFiles)
{
    // 5,242,897 bytes, no multiple of a usual buffer size, so the last block is a partial one. The
    // fixed seed gives the same bytes on each run.
    std::string big(5 * 1024 * 1024 + 17, '\0');
    std::mt19937 random(7);
    for (char& c : big)
        c = static_cast<char>(random());
    writeHost(m_work / "big.bin", big);
    ASSERT_NO_THROW(fs().copyFile("big.bin", "C:\\Games\\big.bin"));
    EXPECT_EQ(readHost(m_driveC / "Games" / "big.bin"), big);

    // Files of /proc report size 0 and refuse a kernel-side copy; reading must still get it all.
    ASSERT_NO_THROW(fs().copyFile("/proc/version", "C:\\Games\\version.txt"));
    const auto copied = readHost(m_driveC / "Games" / "version.txt");
    // Checked apart from the comparison, which two empty results would pass.
    EXPECT_FALSE(copied->empty());
    EXPECT_EQ(copied, readHost("/proc/version"));
}

TEST_F(Write, CreateFolderMakesOneLevelAndReportsWhyItCannot)
{
    fs().createFolder("C:\\Games\\Mod");
    EXPECT_TRUE(std::filesystem::is_directory(m_driveC / "Games" / "Mod"));
    // Already there, in any case: done.
    EXPECT_NO_THROW(fs().createFolder("C:\\games\\MOD"));
    // The root of a drive counts as a folder that is already there.
    EXPECT_NO_THROW(fs().createFolder("C:\\"));
    EXPECT_THAT(entries(m_driveC / "Games"), ElementsAre("MODELS", "Mod"));

    struct Case
    {
        const char* Path;
        int Error;
    };
    // In order: the parent is missing, and only one level is made; the name belongs to a file,
    // found under another case; the parent is a file. An existing folder is fine, an existing file
    // is not.
    const Case cases[] = {
        {"C:\\Games\\No\\Caf\xE9", ENOENT},
        {"C:\\Games\\MODELS\\fordtco00.4ds", EEXIST},
        {"C:\\Games\\MODELS\\FordTCO00.4DS\\Sub", ENOTDIR},
    };
    for (const auto& c : cases) {
        try {
            fs().createFolder(c.Path);
            ADD_FAILURE() << "created " << c.Path;
        } catch (const platform::InOutError& error) {
            // The path as the wizard spelt it, in its own code page, and the system's reason.
            EXPECT_THAT(error.what(), HasSubstr(c.Path));
            EXPECT_THAT(error.what(), HasSubstr(std::strerror(c.Error)));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(m_driveC / "Games" / "No"));
}

TEST_F(Write, LinesAreWrittenWithCrLfAndReadBack)
{
    // The last line gets its CR LF too, and an empty line is a bare CR LF. Reading back gives
    // three lines, not four: the final line end starts no new one.
    fs().writeLines("C:\\Games\\cars.txt", {"Ford", "", "T\xE9st"});
    EXPECT_EQ(readHost(m_driveC / "Games" / "cars.txt"), "Ford\r\n\r\nT\xE9st\r\n");
    EXPECT_EQ(fs().readLines("c:\\GAMES\\CARS.TXT"),
              (std::vector<std::string>{"Ford", "", "T\xE9st"}));

    // Bare LF also splits lines, and a last line without a line end still counts.
    fs().writeFile("C:\\Games\\cars.txt", "a\nb");
    EXPECT_EQ(fs().readLines("C:\\Games\\cars.txt"), (std::vector<std::string>{"a", "b"}));
    EXPECT_THAT(entries(m_driveC / "Games"), ElementsAre("MODELS", "cars.txt"));
}

TEST_F(Write, ReadAndWriteFailuresThrowWithThePath)
{
    // One path lacks its parent, the other is a folder. Linux opens a folder for reading and fails
    // only at the read, so that later error must be reported as well.
    const char* paths[] = {"C:\\Missing\\x.txt", "C:\\Games\\MODELS"};
    for (const char* path : paths) {
        try {
            fs().writeFile(path, "x");
            ADD_FAILURE() << "wrote " << path;
        } catch (const platform::InOutError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path));
        }
        try {
            fs().readFile(path);
            ADD_FAILURE() << "read " << path;
        } catch (const platform::InOutError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path));
        }
    }
    // Neither a "Missing" folder nor a leftover temporary file may appear.
    EXPECT_THAT(entries(m_driveC), ElementsAre("Games"));
    EXPECT_THAT(entries(m_driveC / "Games" / "MODELS"), ElementsAre("FordTCO00.4DS"));
}

} // namespace
