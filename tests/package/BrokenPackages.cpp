// SPDX-License-Identifier: MIT
#include "BrokenPackages.h"

#include "NonRegularFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace testsupport {

namespace {

// An uncompressed 24-bit bitmap of the given size.
std::string bitmap(std::uint32_t width, std::uint32_t height)
{
    // Each row of a bitmap is padded to a multiple of four bytes, so its bits are rounded up to
    // whole 32-bit units: 165 pixels are 3960 bits, (3960 + 31) / 32 = 124, and 124 * 4 = 496
    // bytes hold 495 bytes of colour.
    const std::uint32_t stride = (width * 24 + 31) / 32 * 4;
    const std::uint32_t pixels = stride * height;
    std::string out = "BM";
    // Appends the low bytes of value, lowest first, as the bitmap format stores its numbers: 54 in
    // four bytes is 36 00 00 00. The shift binds tighter than the &, so the byte is moved down
    // before it is masked.
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    // The rest of the file header: the size of the whole file, a reserved zero and the offset of
    // the pixels. 14 and 40 are the lengths of the two headers, so an 8 x 8 bitmap has 14 + 40 +
    // 192 = 246 bytes.
    put(14 + 40 + pixels, 4);
    put(0, 4);
    put(14 + 40, 4);
    // The info header starts with its own length. The format fixes the order and width of its
    // fields; the two of 2 bytes are the planes and the bits per pixel.
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    // Zero means uncompressed, which the pixel size computed above relies on.
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    // No palette follows: 24-bit pixels hold their colours themselves.
    put(0, 4);
    put(0, 4);
    return out + std::string(pixels, '\x40');
}

} // namespace

// The line numbers expected in brokenPackages() come from this order: credits on 1, model on 2,
// crash model on 3, texture on 4. The extern declaration in the header gives the constant external
// linkage, which const alone would not.
const char* const GoodSetup = "Roadster, Anna, anna.mail\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n";
const char* const Readme = "[deutsch]\r\n1=Hallo\r\n[english]\r\n1=Hello\r\n[cesky]\r\n1=Ahoj\r\n"
                           "[francais]\r\n1=Salut\r\n";

namespace {

std::string setupWith(const std::string& more)
{
    return std::string(GoodSetup) + more;
}

} // namespace

// Only a reference is kept, so the TempFolder must outlive the writer.
PackageWriter::PackageWriter(const TempFolder& root) : m_root(root) {}

void PackageWriter::writeCareful() const
{
    // Nothing a former case left in the package may add a problem to the next one. remove_all
    // deletes a link itself and not what it points to, so files in "elsewhere" stay, and a missing
    // folder is no error.
    std::filesystem::remove_all(m_root.path() / "package");
    // The entries depend on each other: setup.ini names the files in models and maps,
    // addoncolor.ini names the folder addoncolor/roof.bmp, and setup.bmp has just the 164 x 345
    // pixels that the wizard shows. A change to one of them can bring a second problem into every
    // case.
    for (const auto& [file, content] : std::initializer_list<std::pair<const char*, std::string>>{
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

void PackageWriter::write(const std::string& relative, std::string_view content) const
{
    m_root.write("package/" + relative, content);
}

// Takes a file or a whole folder, and does nothing when the name is absent. The argument must not
// be an absolute path: the / operator would then drop the temporary folder, and remove_all would
// delete outside it.
void PackageWriter::remove(const std::string& relative) const
{
    std::filesystem::remove_all(m_root.path() / "package" / relative);
}

void PackageWriter::makeFolder(const std::string& relative) const
{
    m_root.makeFolder("package/" + relative);
}

// ASSERT_TRUE needs a function that returns void, and its failure leaves only this function; a
// caller that must not go on has to ask googletest whether a fatal failure occurred.
void PackageWriter::pipe(const std::string& relative) const
{
    ASSERT_TRUE(makeNamedPipe(m_root.path() / "package" / relative));
}

void PackageWriter::socket(const std::string& relative) const
{
    ASSERT_TRUE(makeSocket(m_root.path() / "package" / relative));
}

// The old entry goes first because create_symlink throws when the name exists; for a folder such
// as maps its files go with it. The target is stored as given, and a relative one counts from the
// link's own folder, so models/car.4ds linked to "car.4ds" points at itself.
void PackageWriter::link(const std::string& relative, const std::filesystem::path& to) const
{
    std::filesystem::remove_all(m_root.path() / "package" / relative);
    std::filesystem::create_symlink(to, m_root.path() / "package" / relative);
}

// The file is first made empty, because resize_file needs one that exists, and then extended. The
// added part reads as zeros, so a spoiled file of this kind has a size but no meaningful content.
void PackageWriter::sparse(const std::string& relative, std::uintmax_t size) const
{
    write(relative, "");
    std::filesystem::resize_file(m_root.path() / "package" / relative, size);
}

void PackageWriter::outside(const std::string& relative, std::string_view content) const
{
    m_root.write("elsewhere/" + relative, content);
}

std::filesystem::path PackageWriter::outsidePath(const std::string& relative) const
{
    // An empty name gives the folder itself; joining "" to the path would leave a separator at its
    // end.
    return relative.empty() ? m_root.path() / "elsewhere" : m_root.path() / "elsewhere" / relative;
}

// The table is built at the first call and kept until the program ends, so the reference stays
// good. Building it touches no file: a Spoil function acts when a caller runs it, and expects the
// package of writeCareful() to be in place.
const std::vector<BrokenPackage>& brokenPackages()
{
    using package::ProblemLevel;
    static const std::vector<BrokenPackage> cases = {
        {"no setup.ini",
         [](const PackageWriter& p) { p.remove("setup.ini"); },
         ProblemLevel::Error,
         {"setup-missing", "setup.ini", 0,
          "this file is missing: the wizard opens on its error page"}},
        {"no model line",
         [](const PackageWriter& p) { p.write("setup.ini", "Roadster, Anna, a\r\n"); },
         ProblemLevel::Error,
         {"model-line-missing", "setup.ini", 2,
          "no model is named on this line: the wizard opens on its error page"}},
        {"model missing",
         [](const PackageWriter& p) { p.remove("models/car.4ds"); },
         ProblemLevel::Error,
         {"model-missing", "setup.ini", 2,
          "the model \"car.4ds\" is not in the folder models: nothing can be installed"}},
        // A problem names the file as the host spells it.
        {"model missing, in a SETUP.INI",
         [](const PackageWriter& p) {
             // The old file goes first, or a host that tells upper from lower case would hold both
             // spellings. The missing model then serves to bring up a problem that names the file.
             p.remove("setup.ini");
             p.write("SETUP.INI", GoodSetup);
             p.remove("models/car.4ds");
         },
         ProblemLevel::Error,
         {"model-missing", "SETUP.INI", 2, "the model \"car.4ds\" is not in the folder models"}},
        {"crash model missing",
         [](const PackageWriter& p) { p.remove("models/crash.4ds"); },
         ProblemLevel::Warning,
         {"crash-model-missing", "setup.ini", 3,
          "the crash model \"crash.4ds\" is not in the folder models: it is not installed"}},
        {"texture missing",
         [](const PackageWriter& p) { p.remove("maps/body.bmp"); },
         ProblemLevel::Warning,
         {"texture-missing", "setup.ini", 4,
          "the texture \"body.bmp\" is not in the folder maps: it is not installed"}},
        {"empty texture line",
         [](const PackageWriter& p) { p.write("setup.ini", setupWith("\r\n")); },
         ProblemLevel::Warning,
         {"texture-line-empty", "setup.ini", 5, "this line is empty: it names no texture"}},
        {"credit line of two fields",
         [](const PackageWriter& p) {
             // Leaving out the e-mail leaves one comma, while the other three lines keep their
             // numbers.
             p.write("setup.ini", "Roadster, Anna\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n");
         },
         ProblemLevel::Warning,
         {"credit-line-fields", "setup.ini", 1,
          "this line is not \"car name, modder, e-mail\": it has one comma only"}},
        {"an empty credit line",
         [](const PackageWriter& p) {
             p.write("setup.ini", "\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n");
         },
         ProblemLevel::Warning,
         {"credit-line-empty", "setup.ini", 1,
          "this line is empty: the car's name reads \"---\" and no modder is named"}},
        {"no blank after a comma",
         [](const PackageWriter& p) {
             // "Roadster" has 8 characters, so its comma is at column 9, counted from 1, and the
             // "A" of "Anna" is the character dropped.
             p.write("setup.ini", "Roadster,Anna, a\r\ncar.4ds\r\ncrash.4ds\r\nbody.bmp\r\n");
         },
         ProblemLevel::Warning,
         {"credit-line-comma", "setup.ini", 1,
          "the character after the comma at column 9, \"A\", is dropped: write a blank after "
          "each of the first two commas"}},
        {"a name that leaves its folder",
         [](const PackageWriter& p) { p.write("setup.ini", setupWith("..\\..\\x.bmp\r\n")); },
         ProblemLevel::Error,
         {"name-leaves-folder", "setup.ini", 5,
          "the name \"..\\..\\x.bmp\" leaves its folder: the installation refuses it"}},
        {"a drive in a name",
         [](const PackageWriter& p) { p.write("setup.ini", setupWith("C:x.bmp\r\n")); },
         ProblemLevel::Error,
         {"name-leaves-folder", "setup.ini", 5, "the name \"C:x.bmp\" leaves its folder"}},
        {"a trailing dot",
         [](const PackageWriter& p) { p.write("setup.ini", setupWith("body.bmp.\r\n")); },
         ProblemLevel::Warning,
         {"name-ends-with-dot", "setup.ini", 5,
          "the name \"body.bmp.\" ends with a dot or blank: the wizard installs it as Windows "
          "does, as \"body.bmp\""}},
        {"a trailing dot in a folder's name",
         [](const PackageWriter& p) {
             p.write("setup.ini", setupWith("decals.\\side.bmp\r\n"));
             // The texture is stored under the folder name without its dot, so that it is found
             // there and the dot stays the only problem.
             p.write("maps/decals/side.bmp", "SIDE");
         },
         ProblemLevel::Warning,
         {"name-ends-with-dot", "setup.ini", 5,
          "the name \"decals.\\side.bmp\" ends with a dot or blank: the wizard installs it as "
          "Windows does, as \"decals\\side.bmp\""}},
        {"a name Windows-1252 cannot spell",
         [](const PackageWriter& p) { p.write("maps/Hry\xC4\x8C.bmp", "x"); },
         ProblemLevel::Warning,
         {"name-not-windows-1252", "maps/Hry\xC4\x8C.bmp", 0,
          "Windows-1252 cannot spell this name, so the wizard does not list it or find it"}},
        {"no bitmap",
         [](const PackageWriter& p) { p.write("setup.bmp", "BM not really"); },
         ProblemLevel::Error,
         {"bitmap-invalid", "setup.bmp", 0,
          "this file is no valid bitmap (or is cut short): the wizard shows an error instead of "
          "it"}},
        {"a cut bitmap",
         [](const PackageWriter& p) {
             // The whole bitmap has 246 bytes. One byte less leaves both headers intact and still
             // stating the full size, so only a comparison with the real length can show the cut.
             const std::string whole = bitmap(8, 8);
             p.write("setup.bmp", whole.substr(0, whole.size() - 1));
         },
         ProblemLevel::Error,
         {"bitmap-invalid", "setup.bmp", 0, "this file is no valid bitmap (or is cut short)"}},
        {"a bitmap wider than the picture",
         [](const PackageWriter& p) { p.write("setup.bmp", bitmap(165, 10)); },
         ProblemLevel::Warning,
         {"bitmap-larger-than-shown", "setup.bmp", 0,
          "the picture is 165 x 10 pixels: the wizard shows only its top left 164 x 345"}},
        {"a readme without its Czech section",
         [](const PackageWriter& p) {
             p.write("readme.txt", "[deutsch]\r\n1=a\r\n[english]\r\n1=b\r\n[francais]\r\n1=c\r\n");
         },
         ProblemLevel::Warning,
         {"readme-section-missing", "readme.txt", 0,
          "there is no section [cesky]: a player of that language sees no readme"}},
        {"a readme value too long",
         [](const PackageWriter& p) {
             p.write("readme.txt", "[deutsch]\r\n1=Hallo\r\n[english]\r\n1=Hello\r\n2=\"" +
                                       std::string(2048, 'x') +
                                       "\"\r\n[cesky]\r\n1=Ahoj\r\n[francais]\r\n1=Salut\r\n");
         },
         ProblemLevel::Warning,
         {"readme-value-too-long", "readme.txt", 5,
          "the value is 2048 characters long; the wizard shows its first 2047"}},
        {"an add-on line without a comma",
         [](const PackageWriter& p) { p.write("addoncolor.ini", "Roof?, roof.bmp\r\nRoof\r\n"); },
         ProblemLevel::Warning,
         {"addon-no-question", "addoncolor.ini", 2,
          "there is no question before a comma: it is not asked"}},
        {"an add-on line without a texture",
         [](const PackageWriter& p) {
             p.write("addoncolor.ini", "Roof?, roof.bmp\r\nSeats?,\r\n");
         },
         ProblemLevel::Warning,
         {"addon-no-texture", "addoncolor.ini", 2,
          "no texture is named after the comma: it is not asked"}},
        {"five add-on lines",
         [](const PackageWriter& p) {
             std::string lines;
             for (int i = 0; i < 5; ++i)
                 lines += "Roof?, roof.bmp\r\n";
             p.write("addoncolor.ini", lines);
         },
         ProblemLevel::Warning,
         {"addon-too-many-lines", "addoncolor.ini", 5,
          "this file has 5 lines: only the first four are asked"}},
        {"an add-on folder missing",
         [](const PackageWriter& p) {
             // The folder for the first question comes from the careful package, so only the
             // second line lacks one.
             p.write("addoncolor.ini", "Roof?, roof.bmp\nSeats?, seats.bmp\n");
         },
         ProblemLevel::Warning,
         {"addon-folder-missing", "addoncolor.ini", 2,
          "the folder \"addoncolor\\seats.bmp\" is not there: the question is not asked"}},
        {"an add-on folder without files",
         [](const PackageWriter& p) {
             p.write("addoncolor.ini", "Roof?, roof.bmp\nSeats?, seats.bmp\n");
             // The folder must exist here, or the case would be the one above, a missing folder.
             p.makeFolder("addoncolor/seats.bmp");
         },
         ProblemLevel::Warning,
         {"addon-folder-empty", "addoncolor.ini", 2,
          "the folder \"addoncolor\\seats.bmp\" holds no files: the question offers only "
          "\"Standard\""}},
        {"a sound the wizard does not know",
         [](const PackageWriter& p) { p.write("sounds/engine.wav", "x"); },
         ProblemLevel::Warning,
         {"sound-unknown", "sounds/engine.wav", 0,
          "this file is none of on.wav, off.wav, 0.wav, 1.wav and horn.wav: the wizard never "
          "installs it"}},
        {"a file nothing uses",
         [](const PackageWriter& p) { p.write("maps/old.bmp", "x"); },
         ProblemLevel::Warning,
         {"file-unused", "maps/old.bmp", 0, "nothing in the package uses this file"}},
        {"a colour variant in a sub-folder",
         [](const PackageWriter& p) { p.write("color/dark/red.bmp", "x"); },
         ProblemLevel::Warning,
         {"file-unused", "color/dark/red.bmp", 0, "nothing in the package uses this file"}},
        // What the installation refuses is an error here too, in the installation's words.
        {"a model that is a named pipe",
         [](const PackageWriter& p) { p.pipe("models/car.4ds"); },
         ProblemLevel::Error,
         {"not-regular-file", "setup.ini", 2,
          "the model \"car.4ds\" is not a regular file (a named pipe): the installation "
          "refuses it"}},
        {"a model that is a socket",
         [](const PackageWriter& p) { p.socket("models/car.4ds"); },
         ProblemLevel::Error,
         {"not-regular-file", "setup.ini", 2,
          "the model \"car.4ds\" is not a regular file (a socket)"}},
        {"a model that is a link to a device",
         [](const PackageWriter& p) { p.link("models/car.4ds", "/dev/zero"); },
         ProblemLevel::Error,
         {"not-regular-file", "setup.ini", 2,
          "the model \"car.4ds\" is not a regular file (a device)"}},
        {"a texture that is a link out of the package",
         [](const PackageWriter& p) {
             // The target is a regular file that exists, so the link can be followed and only the
             // place it leads to is at fault.
             p.outside("body.bmp", "SECRET");
             p.link("maps/body.bmp", p.outsidePath("body.bmp"));
         },
         ProblemLevel::Error,
         {"link-leaves-package", "setup.ini", 4,
          "the texture \"body.bmp\" leads out of the package: the installation refuses it"}},
        {"a maps folder that is a link out of the package",
         [](const PackageWriter& p) {
             p.outside("body.bmp", "SECRET");
             p.link("maps", p.outsidePath(""));
         },
         ProblemLevel::Error,
         {"link-leaves-package", "setup.ini", 4,
          "the texture \"body.bmp\" leads out of the package"}},
        {"a sound that is a link out of the package",
         [](const PackageWriter& p) {
             p.outside("on.wav", "SECRET");
             p.link("sounds/on.wav", p.outsidePath("on.wav"));
         },
         ProblemLevel::Error,
         {"link-leaves-package", "sounds/on.wav", 0,
          "this file leads out of the package: the installation refuses it"}},
        {"a model that is a loop of links",
         [](const PackageWriter& p) { p.link("models/car.4ds", "car.4ds"); },
         ProblemLevel::Error,
         {"file-unreadable", "setup.ini", 2,
          "the model \"car.4ds\" cannot be read: Too many levels of symbolic links: the "
          "installation refuses it"}},
        {"a texture name too long for a file name",
         [](const PackageWriter& p) {
             // 100000 characters and the 4 of ".bmp" give the 100004 in the message, which quotes
             // only the first 200 of them.
             p.write("setup.ini", setupWith(std::string(100000, 'x') + ".bmp\r\n"));
         },
         ProblemLevel::Error,
         {"name-too-long", "setup.ini", 5,
          "the texture \"" + std::string(200, 'x') +
              "... (100004 characters)\" cannot be read: File name too long: the installation "
              "refuses it"}},
        {"a byte-order mark before setup.ini",
         [](const PackageWriter& p) {
             p.write("setup.ini", "\xEF\xBB\xBF" + std::string(GoodSetup));
         },
         ProblemLevel::Warning,
         {"byte-order-mark", "setup.ini", 1,
          "this file starts with a UTF-8 byte-order mark: the wizard reads it as Windows-1252 "
          "text, so the car's name begins with \"\xC3\xAF\xC2\xBB\xC2\xBF\""}},
        {"a setup.ini that is a named pipe",
         [](const PackageWriter& p) { p.pipe("setup.ini"); },
         ProblemLevel::Error,
         {"not-regular-file", "setup.ini", 0,
          "this file cannot be read: it is not a regular file (a named pipe); the wizard opens "
          "on its error page"}},
        {"a readme past the bound",
         [](const PackageWriter& p) { p.sparse("readme.txt", std::uintmax_t{2} << 30); },
         ProblemLevel::Error,
         {"file-too-large", "readme.txt", 0,
          "this file is larger than 16 MiB, which is as far as the check reads"}},
        {"an add-on colour list past the bound",
         [](const PackageWriter& p) {
             // The folder goes too, so that the files in it cannot bring a second problem beside
             // the one about the size.
             p.remove("addoncolor");
             // 16 << 20 is 16777216 bytes, or 16 MiB; the one byte added gives the smallest size
             // that is past the bound.
             p.sparse("addoncolor.ini", (std::uintmax_t{16} << 20) + 1);
         },
         ProblemLevel::Error,
         {"file-too-large", "addoncolor.ini", 0, "this file is larger than 16 MiB"}},
        {"a side picture past the bound",
         [](const PackageWriter& p) { p.sparse("setup.bmp", std::uintmax_t{1} << 30); },
         ProblemLevel::Warning,
         {"bitmap-too-large-to-check", "setup.bmp", 0,
          "this file is larger than 16 MiB, which is as far as the check reads: it is not "
          "checked"}},
    };
    return cases;
}

} // namespace testsupport
