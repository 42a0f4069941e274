// SPDX-License-Identifier: MIT
#include "package/PackageCheck.h"

#include "package/AddonColorIni.h"
#include "package/IniProfile.h"
#include "package/PackageListing.h"
#include "package/PackageName.h"
#include "package/PackageSource.h"
#include "package/Readme.h"
#include "package/SetupIni.h"
#include "package/SideBitmap.h"
#include "package/TextFile.h"
#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <unistd.h>

namespace package {

namespace {

using platform::cp1252ToUtf8;

// The area of the window's side picture that shows.
constexpr int PictureWidth = 164;
constexpr int PictureHeight = 345;

constexpr std::array<std::string_view, 5> SoundFiles = {"on.wav", "off.wav", "0.wav", "1.wav",
                                                        "horn.wav"};
constexpr std::array<std::string_view, 4> ReadmeSections = {"deutsch", "english", "cesky",
                                                            "francais"};

// How much of a file the check reads: every value the wizard takes from a text file ends at
// 2,047 characters, and no package needs a text file of this size.
constexpr std::uint64_t ReadBound = std::uint64_t{16} << 20;

// A name as a line shows it: one of thousands of characters is cut, its length told.
std::string inQuotes(std::string_view cp1252Name)
{
    constexpr std::size_t Longest = 200;
    // Appended, not `"\"" + ...`: GCC 12 at -O3 warns falsely (-Wrestrict) about that insert.
    std::string text(1, '"');
    text += cp1252ToUtf8(cp1252Name.substr(0, Longest));
    if (cp1252Name.size() > Longest)
        text += "... (" + std::to_string(cp1252Name.size()) + " characters)";
    text += '"';
    return text;
}

// The device that Windows opens for a name part instead of a file: CON, PRN, AUX, NUL,
// COM1 to COM9, LPT1 to LPT9, with any extension and blanks before it; none for a file name.
std::optional<std::string> deviceName(std::string_view name)
{
    for (;;) {
        const std::size_t end = name.find_first_of("\\/");
        std::string_view part = name.substr(0, end);
        part = part.substr(0, part.find('.'));
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        std::string upper(part);
        for (char& c : upper)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" ||
            (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
             upper[3] >= '1' && upper[3] <= '9'))
            return upper;
        if (end == std::string_view::npos)
            return std::nullopt;
        name.remove_prefix(end + 1);
    }
}

std::uint32_t little(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Every kind of problem by its code. Scripts of mod authors rely on a code (the README lists
// them): one never changes its meaning or weight, and a new kind gets a new code.
constexpr ProblemKind Kinds[] = {
    {"package-missing", ProblemLevel::Error},
    {"setup-missing", ProblemLevel::Error},
    {"model-line-missing", ProblemLevel::Error},
    {"model-missing", ProblemLevel::Error},
    {"name-leaves-folder", ProblemLevel::Error},
    {"link-leaves-package", ProblemLevel::Error},
    {"not-regular-file", ProblemLevel::Error},
    {"name-too-long", ProblemLevel::Error},
    {"file-unreadable", ProblemLevel::Error},
    {"file-too-large", ProblemLevel::Error},
    {"bitmap-invalid", ProblemLevel::Error},
    {"crash-model-missing", ProblemLevel::Warning},
    {"texture-missing", ProblemLevel::Warning},
    {"texture-line-empty", ProblemLevel::Warning},
    {"credit-line-empty", ProblemLevel::Warning},
    {"credit-line-fields", ProblemLevel::Warning},
    {"credit-line-comma", ProblemLevel::Warning},
    {"byte-order-mark", ProblemLevel::Warning},
    {"name-ends-with-dot", ProblemLevel::Warning},
    {"device-name", ProblemLevel::Warning},
    {"name-not-windows-1252", ProblemLevel::Warning},
    {"bitmap-too-large-to-check", ProblemLevel::Warning},
    {"bitmap-larger-than-shown", ProblemLevel::Warning},
    {"readme-section-missing", ProblemLevel::Warning},
    {"readme-value-too-long", ProblemLevel::Warning},
    {"addon-too-many-lines", ProblemLevel::Warning},
    {"addon-no-question", ProblemLevel::Warning},
    {"addon-no-texture", ProblemLevel::Warning},
    {"addon-folder-missing", ProblemLevel::Warning},
    {"addon-folder-empty", ProblemLevel::Warning},
    {"sound-unknown", ProblemLevel::Warning},
    {"file-unused", ProblemLevel::Warning},
};

class Checker final
{
public:
    Checker(const platform::FileSystem& fs, const std::string& packageDir,
            std::string_view programName)
        : m_fs(fs), m_dir(packageDir), m_program(programName)
    {
        if (const auto package = m_fs.resolve(m_dir))
            m_package = realPackagePath(*package);
    }

    std::vector<PackageProblem> run()
    {
        const bool setupUsable = checkSetup();
        checkSideBitmap();
        checkReadme();
        checkAddonColors();
        checkSounds();
        // Without setup.ini the wizard offers nothing: every file would be unused.
        if (setupUsable)
            checkFiles();
        return std::move(m_problems);
    }

private:
    void report(std::string_view code, const std::string& file, std::size_t line, std::string text)
    {
        m_problems.push_back(packageProblem(code, file, line, std::move(text)));
    }
    // A problem of a text file's line: "setup.ini", 2.
    struct Where
    {
        std::string File;
        std::size_t Line = 0;
    };
    void report(std::string_view code, const Where& where, std::string text)
    {
        report(code, where.File, where.Line, std::move(text));
    }

    // A file of the package the wizard reads; marked as used when it is there.
    bool use(const std::string& relative)
    {
        for (const std::string& name : {relative, windowsName(relative)}) {
            if (!m_fs.fileExists(m_dir + name))
                continue;
            if (const auto host = m_fs.resolve(m_dir + name))
                m_used.insert(host->lexically_normal());
            return true;
        }
        return false;
    }

    // A file of the package that the installation copies, judged as the installation judges
    // it: marked as used when it is there; one it refuses (a link out of the package, a named
    // pipe, a name too long) is an error where the file is named, of the subject ("this file",
    // "the model \"car.4ds\""). Answers whether it is there, refused or not.
    bool useSource(const std::string& relative, const Where& where, const std::string& subject)
    {
        for (const std::string& name : {relative, windowsName(relative)}) {
            const auto host = m_fs.resolve(m_dir + name);
            if (!host)
                continue;
            const PackageSource source = lookAtPackageSource(*host, m_package);
            if (source.Result == PackageSource::Verdict::Missing ||
                source.Result == PackageSource::Verdict::Folder)
                continue;
            m_used.insert(host->lexically_normal());
            if (source.refused())
                report(source.Result == PackageSource::Verdict::LeadsOut     ? "link-leaves-package"
                       : source.Result == PackageSource::Verdict::NotRegular ? "not-regular-file"
                       : source.Error == ENAMETOOLONG                        ? "name-too-long"
                                                                             : "file-unreadable",
                       where, subject + " " + source.reason() + ": the installation refuses it");
            return true;
        }
        return false;
    }

    // A package file that the installation copies and that no text file names: a refusal is
    // the file's own problem.
    void useFile(const std::string& relative)
    {
        useSource(relative, {shownFile(relative), 0}, "this file");
    }

    // A Windows-1252 package path as a problem names its file: UTF-8, '/' between its parts.
    static std::string shownFile(std::string_view relative)
    {
        std::string shown = cp1252ToUtf8(relative);
        std::replace(shown.begin(), shown.end(), '\\', '/');
        return shown;
    }

    // A file of the package's own folder as its problems name it: as the host spells it
    // ("SETUP.INI"), or as the wizard names it where it is not there.
    std::string fileOf(const std::string& name) const
    {
        const auto root = m_fs.resolve(m_dir);
        const auto host = m_fs.resolve(m_dir + name);
        if (root && host && platform::lookAt(*host, false) != platform::EntryKind::Missing) {
            const std::string relative = host->lexically_relative(*root).string();
            if (!relative.empty() && !relative.starts_with(".."))
                return validUtf8(relative);
        }
        return shownFile(name);
    }

    // A name that the package installs into the game under its own name.
    void checkInstalledName(const Where& where, const std::string& name)
    {
        if (const auto device = deviceName(name))
            report("device-name", where,
                   "Windows takes the name " + inQuotes(name) + " for the device " + *device +
                       ": the game cannot open the file installed under it");
    }

    // The bytes of a text file of the package (or of its side picture: a picture past the
    // bound is a warning), read no further than the bound; none after a problem that names the
    // file and, where it cannot be read, what the wizard then does.
    std::optional<std::string> readBounded(const std::string& relative,
                                           std::string_view unreadable = "the wizard shows an "
                                                                         "error instead of it")
    {
        const auto host = m_fs.resolve(m_dir + relative);
        if (!host)
            return std::nullopt;
        const platform::OpenedFile file = platform::openRegularFile(*host, true);
        if (!file) {
            const bool special = file.Error == 0 && file.Kind != platform::EntryKind::Folder;
            report(special                      ? "not-regular-file"
                   : file.Error == ENAMETOOLONG ? "name-too-long"
                                                : "file-unreadable",
                   fileOf(relative), 0,
                   "this file cannot be read: " + file.reason() + "; " + std::string(unreadable));
            return std::nullopt;
        }
        std::string bytes;
        const auto pastBound = [&] {
            const std::string text = "this file is larger than 16 MiB, which is as far as the "
                                     "check reads";
            if (relative != "setup.bmp")
                report("file-too-large", fileOf(relative), 0,
                       text + ": no text the wizard takes from it needs that much (a value ends "
                              "at 2,047 characters)");
            else
                report("bitmap-too-large-to-check", fileOf(relative), 0,
                       text + ": it is not checked; the wizard shows only its top left " +
                           std::to_string(PictureWidth) + " x " + std::to_string(PictureHeight) +
                           " pixels");
            return std::nullopt;
        };
        if (static_cast<std::uint64_t>(file.Stat.st_size) > ReadBound)
            return pastBound();
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(file.Fd.get(), buffer, sizeof buffer);
            if (got > 0) {
                bytes.append(buffer, static_cast<std::size_t>(got));
                // A file that grows while it is read.
                if (bytes.size() > ReadBound)
                    return pastBound();
                continue;
            }
            if (got == 0)
                return bytes;
            if (errno == EINTR)
                continue;
            report("file-unreadable", fileOf(relative), 0,
                   "this file cannot be read: " + platform::errorText(errno) + "; " +
                       std::string(unreadable));
            return std::nullopt;
        }
    }

    // A name from a text file of the package: unsafe (error), or mapped as Windows maps it
    // (warning). Answers whether it may be looked up.
    bool checkName(const Where& where, const std::string& name)
    {
        if (!isSafePackageName(name) || !isSafePackageName(windowsName(name))) {
            report("name-leaves-folder", where,
                   "the name " + inQuotes(name) +
                       " leaves its folder: the installation refuses it");
            return false;
        }
        if (const std::string spelled = windowsName(name); spelled != name)
            report("name-ends-with-dot", where,
                   "the name " + inQuotes(name) +
                       " ends with a dot or blank: the wizard installs it as Windows does, as " +
                       inQuotes(spelled));
        return true;
    }

    bool checkSetup()
    {
        const auto host = m_fs.resolve(m_dir + "setup.ini");
        if (!host || platform::lookAt(*host, true) == platform::EntryKind::Missing) {
            report("setup-missing", fileOf("setup.ini"), 0,
                   "this file is missing: the wizard opens on its error page");
            return false;
        }
        const auto bytes = readBounded("setup.ini", "the wizard opens on its error page");
        if (!bytes)
            return false;
        const SetupIni setup = parseSetupIni(*bytes, m_dir);
        m_used.insert(host->lexically_normal());
        checkByteOrderMark(*bytes);
        checkCreditLine(setup.line(1));

        const std::string model = setup.line(2);
        if (model.empty()) {
            report("model-line-missing", fileOf("setup.ini"), 2,
                   "no model is named on this line: the wizard opens on its error page");
            return false;
        }
        const Where line2{fileOf("setup.ini"), 2};
        if (checkName(line2, model) &&
            !useSource("models\\" + model, line2, "the model " + inQuotes(model)))
            report("model-missing", line2,
                   "the model " + inQuotes(model) +
                       " is not in the folder models: nothing can be installed");
        if (const std::string crash = setup.line(3); !crash.empty()) {
            const Where line3{fileOf("setup.ini"), 3};
            if (checkName(line3, crash) &&
                !useSource("models\\" + crash, line3, "the crash model " + inQuotes(crash)))
                report("crash-model-missing", line3,
                       "the crash model " + inQuotes(crash) +
                           " is not in the folder models: it is not installed");
        }
        for (std::size_t i = 0; i < setup.MapFiles.size(); ++i) {
            const std::string& texture = setup.MapFiles[i];
            const Where where{fileOf("setup.ini"), i + 4};
            if (texture.empty()) {
                report("texture-line-empty", where, "this line is empty: it names no texture");
                continue;
            }
            if (!checkName(where, texture))
                continue;
            checkInstalledName(where, texture);
            if (!useSource("maps\\" + texture, where, "the texture " + inQuotes(texture)))
                report("texture-missing", where,
                       "the texture " + inQuotes(texture) +
                           " is not in the folder maps: it is not installed");
        }
        return true;
    }

    // setup.ini is read byte by byte as Windows-1252: a mark that an editor put first
    // becomes part of the car's name in the caption and in the car list.
    void checkByteOrderMark(std::string_view bytes)
    {
        if (bytes.starts_with("\xEF\xBB\xBF"))
            report("byte-order-mark", fileOf("setup.ini"), 1,
                   "this file starts with a UTF-8 byte-order mark: the wizard reads it as "
                   "Windows-1252 text, so the car's name begins with \"\xC3\xAF\xC2\xBB\xC2\xBF\" "
                   "in the caption and the car list; save it without the mark");
        else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
            report("byte-order-mark", fileOf("setup.ini"), 1,
                   "this file starts with a UTF-16 byte-order mark: the wizard reads it as "
                   "Windows-1252 text, byte by byte; save it as Windows-1252");
    }

    void checkCreditLine(const std::string& line)
    {
        const Where where{fileOf("setup.ini"), 1};
        if (line.empty()) {
            report("credit-line-empty", where,
                   "this line is empty: the car's name reads \"---\" and no modder is named");
            return;
        }
        const std::size_t first = line.find(',');
        const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second == std::string::npos) {
            report("credit-line-fields", where,
                   "this line is not \"car name, modder, e-mail\": it has " +
                       std::string(first == std::string::npos ? "no comma" : "one comma only"));
            return;
        }
        for (const std::size_t comma : {first, second}) {
            if (comma + 1 < line.size() && line[comma + 1] != ' ')
                report("credit-line-comma", where,
                       "the character after the comma at column " + std::to_string(comma + 1) +
                           ", " + inQuotes(std::string_view(line).substr(comma + 1, 1)) +
                           ", is dropped: write a blank after each of the first two commas");
        }
    }

    void checkSideBitmap()
    {
        if (!use("setup.bmp"))
            return;
        const auto read = readBounded("setup.bmp");
        if (!read)
            return;
        const std::string& bytes = *read;
        if (!holdsWholeBitmap(bytes)) {
            report("bitmap-invalid", fileOf("setup.bmp"), 0,
                   "this file is no valid bitmap (or is cut short): the wizard shows an error "
                   "instead of it");
            return;
        }
        // Width and height as the bitmap's own header gives them.
        const bool core = little(bytes, 14, 4) == 12;
        const long width =
            core ? little(bytes, 18, 2) : static_cast<std::int32_t>(little(bytes, 18, 4));
        long height = core ? little(bytes, 20, 2) : static_cast<std::int32_t>(little(bytes, 22, 4));
        height = height < 0 ? -height : height;
        if (width > PictureWidth || height > PictureHeight)
            report("bitmap-larger-than-shown", fileOf("setup.bmp"), 0,
                   "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels: the wizard shows only its top left " +
                       std::to_string(PictureWidth) + " x " + std::to_string(PictureHeight));
    }

    void checkReadme()
    {
        if (!use("readme.txt"))
            return;
        const auto bytes = readBounded("readme.txt", "the wizard shows no readme");
        if (!bytes)
            return;
        // The readme is judged as the wizard reads it: the first section of each language,
        // its keys 1 to 100, each value as the viewer gets it before the cut.
        const IniProfile readme(*bytes);
        for (const std::string_view section : ReadmeSections) {
            if (!readme.hasSection(section)) {
                report("readme-section-missing", fileOf("readme.txt"), 0,
                       "there is no section [" + std::string(section) +
                           "]: a player of that language sees no readme");
                continue;
            }
            for (int n = 1; n <= ReadmeLineCount; ++n) {
                const auto line = readme.find(section, std::to_string(n));
                if (line && line->value.size() > IniProfile::MaxValueLength)
                    report("readme-value-too-long", fileOf("readme.txt"), line->line,
                           "the value is " + std::to_string(line->value.size()) +
                               " characters long; the wizard shows its first " +
                               std::to_string(IniProfile::MaxValueLength));
            }
        }
    }

    void checkAddonColors()
    {
        if (!use("addoncolor.ini"))
            return;
        const auto read = readBounded("addoncolor.ini", "the wizard asks no add-on colour");
        if (!read)
            return;
        const std::string& bytes = *read;
        const std::size_t lines = addonColorLineCount(bytes);
        if (lines > 4)
            report("addon-too-many-lines", fileOf("addoncolor.ini"), 5,
                   "this file has " + std::to_string(lines) +
                       " lines: only the first four are asked");

        const std::vector<AddonColorQuestion> questions = parseAddonColorIni(bytes);
        for (std::size_t k = 0; k < questions.size(); ++k) {
            const AddonColorQuestion& q = questions[k];
            const Where where{fileOf("addoncolor.ini"), k + 1};
            if (q.question.empty()) {
                report("addon-no-question", where,
                       "there is no question before a comma: it is not asked");
                continue;
            }
            if (q.target.empty()) {
                report("addon-no-texture", where,
                       "no texture is named after the comma: it is not asked");
                continue;
            }
            if (!checkName(where, q.target))
                continue;
            checkInstalledName(where, q.target);
            const auto files = addonColorFiles(m_fs, m_dir, q);
            if (!files) {
                report("addon-folder-missing", where,
                       "the folder " + inQuotes("addoncolor\\" + q.target) +
                           " is not there: the question is not asked");
                continue;
            }
            if (files->empty())
                report("addon-folder-empty", where,
                       "the folder " + inQuotes("addoncolor\\" + q.target) +
                           " holds no files: the question offers only \"Standard\"");
            for (const std::string& file : *files)
                useFile("addoncolor\\" + q.target + "\\" + file);
        }
    }

    void checkSounds()
    {
        for (const std::string& file : m_fs.listFiles(m_dir + "sounds\\")) {
            const std::string folded = platform::foldCp1252(file);
            bool known = false;
            for (const std::string_view sound : SoundFiles)
                known = known || folded == platform::foldCp1252(sound);
            if (known) {
                useFile("sounds\\" + file);
            } else {
                m_reported.insert(platform::foldCp1252("sounds\\" + file));
                report("sound-unknown", shownFile("sounds\\" + file), 0,
                       "this file is none of on.wav, off.wav, 0.wav, 1.wav and horn.wav: the "
                       "wizard never installs it");
            }
        }
        useFile("tables\\vehicles.bin");
        for (const std::string& file : colorVariants(m_fs, m_dir))
            useFile("color\\" + file);
        for (const std::string& file : alternativeModels(m_fs, m_dir))
            useFile("cars\\" + file);
    }

    // Every file in the package folder: names the code page cannot spell, and files that
    // nothing uses.
    void checkFiles()
    {
        const auto root = m_fs.resolve(m_dir);
        if (!root)
            return;
        namespace fsys = std::filesystem;
        std::error_code failure;
        fsys::recursive_directory_iterator walk(*root, fsys::directory_options::none, failure);
        for (; !failure && walk != fsys::recursive_directory_iterator(); walk.increment(failure)) {
            const fsys::path& path = walk->path();
            const std::string name = path.filename().string();
            // Hidden entries are never listed, and .carinstaller is the program's own.
            if (name.starts_with('.')) {
                if (walk->is_directory(failure))
                    walk.disable_recursion_pending();
                continue;
            }
            std::string relative = path.lexically_relative(*root).string();
            for (char& c : relative)
                c = c == '/' ? '\\' : c;
            bool lossy = false;
            const std::string wizardName = platform::utf8ToCp1252(relative, &lossy);
            if (lossy) {
                report("name-not-windows-1252", validUtf8(path.lexically_relative(*root).string()),
                       0,
                       "Windows-1252 cannot spell this name, so the wizard does not list it or "
                       "find it");
                if (walk->is_directory(failure))
                    walk.disable_recursion_pending();
                continue;
            }
            if (walk->is_directory(failure))
                continue;
            // The program, under its own name or the one it ships with.
            if (walk.depth() == 0 && (name == m_program || name == "carinstaller"))
                continue;
            if (m_used.contains(path.lexically_normal()) ||
                m_reported.contains(platform::foldCp1252(wizardName)))
                continue;
            report("file-unused", shownFile(wizardName), 0,
                   "nothing in the package uses this file");
        }
    }

    const platform::FileSystem& m_fs;
    const std::string& m_dir;
    const std::string m_program;
    // The package folder's real path, which every file it installs must lie in.
    std::filesystem::path m_package;
    std::vector<PackageProblem> m_problems;
    std::set<std::filesystem::path> m_used;
    std::set<std::string> m_reported;
};

} // namespace

std::span<const ProblemKind> problemKinds()
{
    return Kinds;
}

const ProblemKind& problemKind(std::string_view code)
{
    const auto* kind = std::find_if(std::begin(Kinds), std::end(Kinds),
                                    [code](const ProblemKind& k) { return k.Code == code; });
    // A code that is not in the table is a mistake of this file, caught by its tests.
    return kind != std::end(Kinds) ? *kind : Kinds[0];
}

PackageProblem packageProblem(std::string_view code, std::string file, std::size_t line,
                              std::string text)
{
    const ProblemKind& kind = problemKind(code);
    return {kind.Level, std::string(kind.Code), std::move(file), line, std::move(text)};
}

std::string validUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const unsigned char lead = byte(at);
        // The length of the sequence, and the range its second byte must lie in (which rules
        // out overlong forms, surrogates and code points past U+10FFFF).
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        bool whole = length != 0 && at + length <= bytes.size();
        for (std::size_t i = 1; whole && i < length; ++i) {
            const unsigned char next = byte(at + i);
            whole = i == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        }
        if (whole) {
            text.append(bytes.substr(at, length));
            at += length;
        } else {
            text += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return text;
}

std::vector<PackageProblem> checkPackage(const platform::FileSystem& fileSystem,
                                         const std::string& PackageDir,
                                         std::string_view programName)
{
    return Checker(fileSystem, PackageDir, programName).run();
}

} // namespace package
