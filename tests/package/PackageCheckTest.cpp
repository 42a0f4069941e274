// SPDX-License-Identifier: MIT
#include "package/PackageCheck.h"

#include "platform/FileSystem.h"
#include "SpecialFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using package::ProblemLevel;

// An uncompressed 24-bit bitmap of the given size.
std::string bitmap(std::uint32_t width, std::uint32_t height)
{
    const std::uint32_t stride = (width * 24 + 31) / 32 * 4;
    const std::uint32_t pixels = stride * height;
    std::string out = "BM";
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    put(14 + 40 + pixels, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    return out + std::string(pixels, '\x40');
}

const char* const GoodSetup = "Roadster, Anna, anna.mail\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n";
const char* const Readme = "[deutsch]\r\n1=Hallo\r\n[english]\r\n1=Hello\r\n[cesky]\r\n1=Ahoj\r\n"
                           "[francais]\r\n1=Salut\r\n";

// A package that uses every optional item, as a careful author ships it.
class PackageCheck : public ::testing::Test
{
public:
    PackageCheck() { writePackage(); }

    void writePackage() const
    {
        std::filesystem::remove_all(m_root.path() / "package");
        for (const auto& [file, content] :
             std::initializer_list<std::pair<const char*, std::string>>{
                 {"setup.ini", GoodSetup},
                 {"models/car.4ds", "MODEL"},
                 {"models/crash.4ds", "CRASH"},
                 {"maps/body.bmp", "BODY"},
                 {"readme.txt", Readme},
                 {"setup.bmp", bitmap(164, 345)},
                 {"sounds/on.wav", "ON"},
                 {"tables/vehicles.bin", "TABLE"},
                 {"color/red.bmp", "RED"},
                 {"cars/fast.4ds", "FAST"},
                 {"addoncolor.ini", "Roof?, roof.bmp\r\n"},
                 {"addoncolor/roof.bmp/blue.bmp", "BLUE"},
                 {"carinstaller", "program"},
                 {".carinstaller/lib/libQt6Core.so.6", "library"},
             })
            write(file, content);
    }

    void write(const std::string& relative, std::string_view content) const
    {
        m_root.write("package/" + relative, content);
    }
    void remove(const std::string& relative) const
    {
        std::filesystem::remove(m_root.path() / "package" / relative);
    }
    // In place of the package file: a named pipe, a socket, or a link.
    void pipe(const std::string& relative) const
    {
        ASSERT_TRUE(testsupport::makeNamedPipe(m_root.path() / "package" / relative));
    }
    void socket(const std::string& relative) const
    {
        ASSERT_TRUE(testsupport::makeSocket(m_root.path() / "package" / relative));
    }
    void link(const std::string& relative, const std::filesystem::path& to) const
    {
        std::filesystem::remove_all(m_root.path() / "package" / relative);
        std::filesystem::create_symlink(to, m_root.path() / "package" / relative);
    }
    // A file of the given size that takes no room: the check must not read it all.
    void sparse(const std::string& relative, std::uintmax_t size) const
    {
        write(relative, "");
        std::filesystem::resize_file(m_root.path() / "package" / relative, size);
    }
    std::vector<package::PackageProblem> check() const
    {
        const platform::FileSystem fs(m_root.path() / "prefix", m_root.path());
        return package::checkPackage(fs, m_root.dir() + "package/", "carinstaller");
    }

    testsupport::TempFolder m_root;
};

} // namespace

TEST_F(PackageCheck, ACarefulPackageHasNoProblem)
{
    EXPECT_EQ(check(), std::vector<package::PackageProblem>());
}

// Each fault alone in the package, and the one problem it gives.
TEST_F(PackageCheck, EachFaultIsNamedOnceWithItsWeight)
{
    const auto setupWith = [](std::string more) { return std::string(GoodSetup) + more; };
    const struct
    {
        const char* name;
        std::function<void(const PackageCheck&)> spoil;
        ProblemLevel level;
        std::string text;
    } cases[] = {
        {"no setup.ini", [](const PackageCheck& p) { p.remove("setup.ini"); }, ProblemLevel::Error,
         "setup.ini is missing: the wizard opens on its error page"},
        {"no model line",
         [](const PackageCheck& p) { p.write("setup.ini", "Roadster, Anna, a\r\n"); },
         ProblemLevel::Error,
         "setup.ini has no model on line 2: the wizard opens on its error page"},
        {"model missing", [](const PackageCheck& p) { p.remove("models/car.4ds"); },
         ProblemLevel::Error,
         "setup.ini line 2 names the model \"car.4ds\", which is not in the folder models: nothing "
         "can be installed"},
        {"crash model missing", [](const PackageCheck& p) { p.remove("models/crash.4ds"); },
         ProblemLevel::Warning,
         "setup.ini line 3 names the crash model \"crash.4ds\", which is not in the folder models: "
         "it is not installed"},
        {"texture missing", [](const PackageCheck& p) { p.remove("maps/body.bmp"); },
         ProblemLevel::Warning,
         "setup.ini line 4 names the texture \"body.bmp\", which is not in the folder maps: it is "
         "not installed"},
        {"empty texture line",
         [&](const PackageCheck& p) { p.write("setup.ini", setupWith("\r\n")); },
         ProblemLevel::Warning, "setup.ini line 5 is empty: it names no texture"},
        {"credit line of two fields",
         [](const PackageCheck& p) {
             p.write("setup.ini", "Roadster, Anna\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n");
         },
         ProblemLevel::Warning,
         "setup.ini line 1 is not \"car name, modder, e-mail\": it has one comma only"},
        {"no blank after a comma",
         [](const PackageCheck& p) {
             p.write("setup.ini", "Roadster,Anna, a\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n");
         },
         ProblemLevel::Warning,
         "setup.ini line 1: the character after the comma at column 9, \"A\", is dropped: write a "
         "blank after each of the first two commas"},
        {"a name that leaves its folder",
         [&](const PackageCheck& p) { p.write("setup.ini", setupWith("..\\..\\x.bmp\r\n")); },
         ProblemLevel::Error,
         "setup.ini line 5 names \"..\\..\\x.bmp\", which leaves its folder: the installation "
         "refuses it"},
        {"a drive in a name",
         [&](const PackageCheck& p) { p.write("setup.ini", setupWith("C:x.bmp\r\n")); },
         ProblemLevel::Error, "setup.ini line 5 names \"C:x.bmp\", which leaves its folder"},
        {"a trailing dot",
         [&](const PackageCheck& p) { p.write("setup.ini", setupWith("body.bmp.\r\n")); },
         ProblemLevel::Warning,
         "setup.ini line 5 names \"body.bmp.\", which ends with a dot or blank: the wizard "
         "installs it as Windows does, as \"body.bmp\""},
        {"a trailing dot in a folder's name",
         [&](const PackageCheck& p) {
             p.write("setup.ini", setupWith("decals.\\side.bmp\r\n"));
             p.write("maps/decals/side.bmp", "SIDE");
         },
         ProblemLevel::Warning,
         "setup.ini line 5 names \"decals.\\side.bmp\", which ends with a dot or blank: the "
         "wizard installs it as Windows does, as \"decals\\side.bmp\""},
        {"a name Windows-1252 cannot spell",
         [](const PackageCheck& p) { p.write("maps/Hry\xC4\x8C.bmp", "x"); }, ProblemLevel::Warning,
         "maps\\Hry\xC4\x8C.bmp: Windows-1252 cannot spell this name, so the wizard does not list "
         "it or find it"},
        {"no bitmap", [](const PackageCheck& p) { p.write("setup.bmp", "BM not really"); },
         ProblemLevel::Error,
         "setup.bmp is no valid bitmap (or is cut short): the wizard shows an error instead of it"},
        {"a cut bitmap",
         [](const PackageCheck& p) {
             const std::string whole = bitmap(8, 8);
             p.write("setup.bmp", whole.substr(0, whole.size() - 1));
         },
         ProblemLevel::Error, "setup.bmp is no valid bitmap (or is cut short)"},
        {"a bitmap wider than the picture",
         [](const PackageCheck& p) { p.write("setup.bmp", bitmap(165, 10)); },
         ProblemLevel::Warning,
         "setup.bmp is 165 x 10 pixels: the wizard shows only its top left 164 x 345"},
        {"a readme without its Czech section",
         [](const PackageCheck& p) {
             p.write("readme.txt", "[deutsch]\r\n1=a\r\n[english]\r\n1=b\r\n[francais]\r\n1=c\r\n");
         },
         ProblemLevel::Warning,
         "readme.txt has no section [cesky]: a player of that language sees no readme"},
        {"a readme value too long",
         [](const PackageCheck& p) {
             p.write("readme.txt",
                     std::string(Readme) + "[english]\r\n2=\"" + std::string(2048, 'x') + "\"\r\n");
         },
         ProblemLevel::Warning,
         "readme.txt line 10: the value is 2048 characters long; the wizard shows its first 2047"},
        {"an add-on line without a comma",
         [](const PackageCheck& p) { p.write("addoncolor.ini", "Roof?, roof.bmp\r\nRoof\r\n"); },
         ProblemLevel::Warning,
         "addoncolor.ini line 2 has no question before a comma: it is not asked"},
        {"five add-on lines",
         [](const PackageCheck& p) {
             std::string lines;
             for (int i = 0; i < 5; ++i)
                 lines += "Roof?, roof.bmp\r\n";
             p.write("addoncolor.ini", lines);
         },
         ProblemLevel::Warning, "addoncolor.ini has 5 lines: only the first four are asked"},
        {"an add-on folder missing",
         [](const PackageCheck& p) {
             p.write("addoncolor.ini", "Roof?, roof.bmp\nSeats?, seats.bmp\n");
         },
         ProblemLevel::Warning,
         "addoncolor.ini line 2 names the folder \"addoncolor\\seats.bmp\", which is not there: "
         "the question is not asked"},
        {"an add-on folder without files",
         [](const PackageCheck& p) {
             p.write("addoncolor.ini", "Roof?, roof.bmp\nSeats?, seats.bmp\n");
             p.m_root.makeFolder("package/addoncolor/seats.bmp");
         },
         ProblemLevel::Warning,
         "the folder \"addoncolor\\seats.bmp\" holds no files: question 2 offers only "
         "\"Standard\""},
        {"a sound the wizard does not know",
         [](const PackageCheck& p) { p.write("sounds/engine.wav", "x"); }, ProblemLevel::Warning,
         "sounds\\engine.wav is none of on.wav, off.wav, 0.wav, 1.wav and horn.wav: the wizard "
         "never installs it"},
        {"a file nothing uses", [](const PackageCheck& p) { p.write("maps/old.bmp", "x"); },
         ProblemLevel::Warning, "maps\\old.bmp: nothing in the package uses this file"},
        {"a colour variant in a sub-folder",
         [](const PackageCheck& p) { p.write("color/dark/red.bmp", "x"); }, ProblemLevel::Warning,
         "color\\dark\\red.bmp: nothing in the package uses this file"},
        // What the installation refuses is an error here too, in the installation's words.
        {"a model that is a named pipe", [](const PackageCheck& p) { p.pipe("models/car.4ds"); },
         ProblemLevel::Error,
         "setup.ini line 2 names the model \"car.4ds\", which is not a regular file (a named "
         "pipe): the installation refuses it"},
        {"a model that is a socket", [](const PackageCheck& p) { p.socket("models/car.4ds"); },
         ProblemLevel::Error,
         "setup.ini line 2 names the model \"car.4ds\", which is not a regular file (a socket)"},
        {"a model that is a link to a device",
         [](const PackageCheck& p) { p.link("models/car.4ds", "/dev/zero"); }, ProblemLevel::Error,
         "setup.ini line 2 names the model \"car.4ds\", which is not a regular file (a device)"},
        {"a texture that is a link out of the package",
         [](const PackageCheck& p) {
             p.m_root.write("elsewhere/body.bmp", "SECRET");
             p.link("maps/body.bmp", p.m_root.path() / "elsewhere/body.bmp");
         },
         ProblemLevel::Error,
         "setup.ini line 4 names the texture \"body.bmp\", which leads out of the package: the "
         "installation refuses it"},
        {"a maps folder that is a link out of the package",
         [](const PackageCheck& p) {
             p.m_root.write("elsewhere/body.bmp", "SECRET");
             p.link("maps", p.m_root.path() / "elsewhere");
         },
         ProblemLevel::Error,
         "setup.ini line 4 names the texture \"body.bmp\", which leads out of the package"},
        {"a sound that is a link out of the package",
         [](const PackageCheck& p) {
             p.m_root.write("elsewhere/on.wav", "SECRET");
             p.link("sounds/on.wav", p.m_root.path() / "elsewhere/on.wav");
         },
         ProblemLevel::Error, "sounds\\on.wav leads out of the package"},
        {"a texture name too long for a file name",
         [&](const PackageCheck& p) {
             p.write("setup.ini", setupWith(std::string(100000, 'x') + ".bmp\r\n"));
         },
         ProblemLevel::Error,
         "setup.ini line 5 names the texture \"" + std::string(200, 'x') +
             "... (100004 characters)\", which cannot be read: File name too long: the "
             "installation refuses it"},
        {"a byte-order mark before setup.ini",
         [](const PackageCheck& p) {
             p.write("setup.ini", "\xEF\xBB\xBF" + std::string(GoodSetup));
         },
         ProblemLevel::Warning,
         "setup.ini starts with a UTF-8 byte-order mark: the wizard reads it as Windows-1252 "
         "text, so the car's name begins with \"\xC3\xAF\xC2\xBB\xC2\xBF\""},
        {"a setup.ini that is a named pipe", [](const PackageCheck& p) { p.pipe("setup.ini"); },
         ProblemLevel::Error,
         "setup.ini cannot be read: it is not a regular file (a named pipe); the wizard opens on "
         "its error page"},
        {"a readme past the bound",
         [](const PackageCheck& p) { p.sparse("readme.txt", std::uintmax_t{2} << 30); },
         ProblemLevel::Error,
         "readme.txt is larger than 16 MiB, which is as far as the check reads"},
        {"an add-on colour list past the bound",
         [](const PackageCheck& p) {
             std::filesystem::remove_all(p.m_root.path() / "package/addoncolor");
             p.sparse("addoncolor.ini", (std::uintmax_t{16} << 20) + 1);
         },
         ProblemLevel::Error, "addoncolor.ini is larger than 16 MiB"},
        {"a side picture past the bound",
         [](const PackageCheck& p) { p.sparse("setup.bmp", std::uintmax_t{1} << 30); },
         ProblemLevel::Warning,
         "setup.bmp is larger than 16 MiB, which is as far as the check "
         "reads: it is not checked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writePackage();
        c.spoil(*this);
        const auto problems = check();
        ASSERT_EQ(problems.size(), 1u)
            << (problems.empty() ? "" : problems.front().Text + "\n" + problems.back().Text);
        EXPECT_EQ(problems.front().Level, c.level);
        EXPECT_EQ(problems.front().Text.substr(0, c.text.size()), c.text);
    }
}

// A name that Windows opens as a device, in any part of a name the package installs under
// its own (a texture, an add-on colour's target), whatever its letter case and extension.
TEST_F(PackageCheck, NamesWindowsTakesForDevicesAreWarnedOf)
{
    const struct
    {
        std::string name;
        const char* device;
    } cases[] = {
        {"CON", "CON"},
        {"aux.bmp", "AUX"},
        {"nul", "NUL"},
        {"Prn.tga.bmp", "PRN"},
        {"com1.bmp", "COM1"},
        {"LPT9", "LPT9"},
        {"decals\\con.bmp", "CON"},
        {"aux\\side.bmp", "AUX"},
        {"con .bmp", "CON"},
        // Names that only look like one.
        {"console.bmp", nullptr},
        {"com10.bmp", nullptr},
        {"com0.bmp", nullptr},
        {"lpt.bmp", nullptr},
        {"xnul.bmp", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writePackage();
        write("setup.ini", std::string(GoodSetup) + c.name + "\r\n");
        std::string file = c.name;
        std::replace(file.begin(), file.end(), '\\', '/');
        write("maps/" + file, "TEXTURE");
        const auto problems = check();
        if (!c.device) {
            EXPECT_EQ(problems, std::vector<package::PackageProblem>());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems.front().Level, ProblemLevel::Warning);
        EXPECT_EQ(problems.front().Text, "setup.ini line 5 names \"" + c.name +
                                             "\", which Windows takes for the device " + c.device +
                                             ": the game cannot open the file installed under it");
    }
    writePackage();
    write("addoncolor.ini", "Roof?, nul.bmp\r\n");
    write("addoncolor/nul.bmp/blue.bmp", "BLUE");
    const auto problems = check();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems.front().Text, "addoncolor.ini line 1 names \"nul.bmp\", which Windows "
                                     "takes for the device NUL: the game cannot open the file "
                                     "installed under it");
}

// The package that scripts/demo installs is one a player meets no error in.
TEST(PackageCheckDemo, TheDemoPackageHasNoError)
{
    testsupport::TempFolder root;
    platform::FileSystem fs(root.path() / "prefix", root.path());
    const std::string demo = fs.wizardFolderOf(CARINSTALLER_DEMO_PACKAGE);
    for (const package::PackageProblem& problem : package::checkPackage(fs, demo, "carinstaller"))
        EXPECT_EQ(problem.Level, ProblemLevel::Warning) << problem.Text;
}
