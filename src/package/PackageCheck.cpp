// SPDX-License-Identifier: MIT
#include "package/PackageCheck.h"

#include "install/PackageName.h"
#include "package/AddonColorIni.h"
#include "package/IniProfile.h"
#include "package/PackageListing.h"
#include "package/SetupIni.h"
#include "package/SideBitmap.h"
#include "package/TextFile.h"
#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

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

std::string inQuotes(std::string_view cp1252Name)
{
    // Appended, not `"\"" + ...`: GCC 12 at -O3 warns falsely (-Wrestrict) about that insert.
    std::string text(1, '"');
    text += cp1252ToUtf8(cp1252Name);
    text += '"';
    return text;
}

std::uint32_t little(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

class Checker final
{
public:
    Checker(const platform::FileSystem& fs, const std::string& packageDir,
            std::string_view programName)
        : m_fs(fs), m_dir(packageDir), m_program(programName)
    {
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
    void error(std::string text) { m_problems.push_back({ProblemLevel::Error, std::move(text)}); }
    void warning(std::string text)
    {
        m_problems.push_back({ProblemLevel::Warning, std::move(text)});
    }

    // A file of the package the wizard reads; marked as used when it is there.
    bool use(const std::string& relative)
    {
        for (const std::string& name : {relative, install::windowsName(relative)}) {
            if (!m_fs.fileExists(m_dir + name))
                continue;
            if (const auto host = m_fs.resolve(m_dir + name))
                m_used.insert(host->lexically_normal());
            return true;
        }
        return false;
    }

    // A name from a text file of the package: unsafe (error), or mapped as Windows maps it
    // (warning). Answers whether it may be looked up.
    bool checkName(const std::string& where, const std::string& name)
    {
        if (!install::isSafePackageName(name) ||
            !install::isSafePackageName(install::windowsName(name))) {
            error(where + " names " + inQuotes(name) +
                  ", which leaves its folder: the installation refuses it");
            return false;
        }
        if (const std::string spelled = install::windowsName(name); spelled != name)
            warning(
                where + " names " + inQuotes(name) +
                ", which ends with a dot or blank: the wizard installs it as Windows does, as " +
                inQuotes(spelled));
        return true;
    }

    bool checkSetup()
    {
        const SetupIni setup = readSetupIni(m_fs, m_dir);
        if (!setup.found) {
            error(m_fs.fileExists(m_dir + "setup.ini")
                      ? "setup.ini cannot be read: the wizard opens on its error page"
                      : "setup.ini is missing: the wizard opens on its error page");
            return false;
        }
        m_used.insert(m_fs.resolve(m_dir + "setup.ini")->lexically_normal());
        checkCreditLine(setup.line(1));

        const std::string model = setup.line(2);
        if (model.empty()) {
            error("setup.ini has no model on line 2: the wizard opens on its error page");
            return false;
        }
        if (checkName("setup.ini line 2", model) && !use("models\\" + model))
            error("setup.ini line 2 names the model " + inQuotes(model) +
                  ", which is not in the folder models: nothing can be installed");
        if (const std::string crash = setup.line(3); !crash.empty()) {
            if (checkName("setup.ini line 3", crash) && !use("models\\" + crash))
                warning("setup.ini line 3 names the crash model " + inQuotes(crash) +
                        ", which is not in the folder models: it is not installed");
        }
        for (std::size_t i = 0; i < setup.MapFiles.size(); ++i) {
            const std::string& texture = setup.MapFiles[i];
            const std::string where = "setup.ini line " + std::to_string(i + 4);
            if (texture.empty()) {
                warning(where + " is empty: it names no texture");
                continue;
            }
            if (checkName(where, texture) && !use("maps\\" + texture))
                warning(where + " names the texture " + inQuotes(texture) +
                        ", which is not in the folder maps: it is not installed");
        }
        return true;
    }

    void checkCreditLine(const std::string& line)
    {
        if (line.empty()) {
            warning("setup.ini line 1 is empty: the car's name reads \"---\" and no modder is "
                    "named");
            return;
        }
        const std::size_t first = line.find(',');
        const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second == std::string::npos) {
            warning("setup.ini line 1 is not \"car name, modder, e-mail\": it has " +
                    std::string(first == std::string::npos ? "no comma" : "one comma only"));
            return;
        }
        for (const std::size_t comma : {first, second}) {
            if (comma + 1 < line.size() && line[comma + 1] != ' ')
                warning("setup.ini line 1: the character after the comma at column " +
                        std::to_string(comma + 1) + ", " +
                        inQuotes(std::string_view(line).substr(comma + 1, 1)) +
                        ", is dropped: write a blank after each of the first two commas");
        }
    }

    void checkSideBitmap()
    {
        if (!use("setup.bmp"))
            return;
        std::string bytes;
        try {
            bytes = m_fs.readFile(m_dir + "setup.bmp");
        } catch (const platform::InOutError& failure) {
            error(std::string("setup.bmp cannot be read: ") + failure.what());
            return;
        }
        if (!holdsWholeBitmap(bytes)) {
            error("setup.bmp is no valid bitmap (or is cut short): the wizard shows an error "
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
            warning("setup.bmp is " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels: the wizard shows only its top left " + std::to_string(PictureWidth) +
                    " x " + std::to_string(PictureHeight));
    }

    void checkReadme()
    {
        if (!use("readme.txt"))
            return;
        std::string text;
        try {
            text = textFileToCp1252(m_fs.readFile(m_dir + "readme.txt"));
        } catch (const platform::InOutError& failure) {
            error(std::string("readme.txt cannot be read: ") + failure.what());
            return;
        }
        std::set<std::string> sections;
        std::size_t number = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            ++number;
            std::string_view line = std::string_view(text).substr(start, end - start);
            const auto blank = std::string_view(" \t\x0b\x0c\x1a");
            while (!line.empty() && blank.find(line.front()) != std::string_view::npos)
                line.remove_prefix(1);
            while (!line.empty() && blank.find(line.back()) != std::string_view::npos)
                line.remove_suffix(1);
            if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
                std::string_view name = line.substr(1, line.rfind(']') - 1);
                sections.insert(platform::foldCp1252(name));
            } else if (const std::size_t equals = line.find('=');
                       equals != std::string_view::npos) {
                std::string_view value = line.substr(equals + 1);
                while (!value.empty() && value.front() == ' ')
                    value.remove_prefix(1);
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                if (value.size() > IniProfile::MaxValueLength)
                    warning("readme.txt line " + std::to_string(number) + ": the value is " +
                            std::to_string(value.size()) + " characters long; the wizard shows " +
                            "its first " + std::to_string(IniProfile::MaxValueLength));
            }
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
                text[end + 1] == '\n')
                ++end;
            start = end + 1;
        }
        for (const std::string_view section : ReadmeSections) {
            if (!sections.contains(platform::foldCp1252(section)))
                warning("readme.txt has no section [" + std::string(section) +
                        "]: a player of that language sees no readme");
        }
    }

    void checkAddonColors()
    {
        if (!use("addoncolor.ini"))
            return;
        std::string bytes;
        try {
            bytes = m_fs.readFile(m_dir + "addoncolor.ini");
        } catch (const platform::InOutError& failure) {
            error(std::string("addoncolor.ini cannot be read: ") + failure.what());
            return;
        }
        // Its lines end as the reader ends them: CR, LF, CR LF or U+2028; a NUL ends the text.
        std::string text = textFileToUtf8(bytes);
        text = text.substr(0, text.find('\0'));
        std::size_t lines = 0;
        for (std::size_t at = 0; at < text.size();) {
            ++lines;
            const std::size_t end =
                std::min(text.find_first_of("\r\n", at), text.find("\xE2\x80\xA8", at));
            if (end == std::string::npos)
                break;
            at = end + (text.compare(end, 3, "\xE2\x80\xA8") == 0 ? 3
                        : text.compare(end, 2, "\r\n") == 0       ? 2
                                                                  : 1);
        }
        if (lines > 4)
            warning("addoncolor.ini has " + std::to_string(lines) +
                    " lines: only the first four are asked");

        const std::vector<AddonColorQuestion> questions = parseAddonColorIni(bytes);
        for (std::size_t k = 0; k < questions.size(); ++k) {
            const AddonColorQuestion& q = questions[k];
            const std::string where = "addoncolor.ini line " + std::to_string(k + 1);
            if (q.question.empty()) {
                warning(where + " has no question before a comma: it is not asked");
                continue;
            }
            if (q.target.empty()) {
                warning(where + " names no texture after the comma: it is not asked");
                continue;
            }
            if (!checkName(where, q.target))
                continue;
            const auto files = addonColorFiles(m_fs, m_dir, q);
            if (!files) {
                warning(where + " names the folder " + inQuotes("addoncolor\\" + q.target) +
                        ", which is not there: the question is not asked");
                continue;
            }
            if (files->empty())
                warning("the folder " + inQuotes("addoncolor\\" + q.target) +
                        " holds no files: question " + std::to_string(k + 1) +
                        " offers only \"Standard\"");
            for (const std::string& file : *files)
                use("addoncolor\\" + q.target + "\\" + file);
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
                use("sounds\\" + file);
            } else {
                m_reported.insert(platform::foldCp1252("sounds\\" + file));
                warning("sounds\\" + cp1252ToUtf8(file) +
                        " is none of on.wav, off.wav, 0.wav, 1.wav and horn.wav: the wizard never "
                        "installs it");
            }
        }
        use("tables\\vehicles.bin");
        for (const std::string& file : colorVariants(m_fs, m_dir))
            use("color\\" + file);
        for (const std::string& file : alternativeModels(m_fs, m_dir))
            use("cars\\" + file);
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
                warning(relative + ": Windows-1252 cannot spell this name, so the wizard does "
                                   "not list it or find it");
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
            warning(cp1252ToUtf8(wizardName) + ": nothing in the package uses this file");
        }
    }

    const platform::FileSystem& m_fs;
    const std::string& m_dir;
    const std::string m_program;
    std::vector<PackageProblem> m_problems;
    std::set<std::filesystem::path> m_used;
    std::set<std::string> m_reported;
};

} // namespace

std::vector<PackageProblem> checkPackage(const platform::FileSystem& fileSystem,
                                         const std::string& PackageDir,
                                         std::string_view programName)
{
    return Checker(fileSystem, PackageDir, programName).run();
}

} // namespace package
