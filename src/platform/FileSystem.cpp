// SPDX-License-Identifier: MIT
#include "platform/FileSystem.h"

#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/HostEntry.h"
#include "platform/HostFiles.h"
#include "platform/InOutError.h"
#include "platform/ReplacementFile.h"
#include "platform/TextLines.h"
#include "platform/HomeFolder.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// One step of a path between two separators. Text is Windows-1252 when it comes from a wizard
// path, but UTF-8 when wizardPathOfText() split the path or when Host is set, so the reader of a
// list must know which it holds.
struct Component
{
    std::string Text;
    // Taken from the working folder: already a host name, nothing to look up.
    bool Host = false;
};

// Looks at the first two bytes only, so "C:", "C:\a" and "C:a" all count. The callers strip those
// two bytes and walk the rest from the drive's root, so "C:a" and "C:\a" name the same file.
bool isDrivePath(std::string_view path)
{
    if (path.size() < 2 || path[1] != ':')
        return false;
    const char letter = path[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

// ASCII only and independent of the locale: the result minus 'a' serves as an index into the 26
// private drives.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Dots are dropped textually, before any lookup, as Windows forms a full path.
void appendComponent(std::vector<Component>& parts, std::string_view text, bool host)
{
    // Doubled and trailing separators give empty pieces, so "a\\b\" yields just a and b.
    if (text.empty() || text == ".")
        return;
    if (text == "..") {
        // A ".." with nothing before it is dropped, so no path climbs above its root. For a
        // relative path the working folder's own components are in the list too: from /home/u,
        // "..\x" gives /home/x.
        if (!parts.empty())
            parts.pop_back();
        return;
    }
    parts.push_back({std::string(text), host});
}

void appendComponents(std::vector<Component>& parts, std::string_view text)
{
    while (!text.empty()) {
        const auto end = text.find_first_of("\\/");
        appendComponent(parts, text.substr(0, end), false);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// Where a path without a drive starts: at the host's root for "/..." and for "\\..." (the root
// of the working folder's drive), otherwise in the working folder.
void startWithoutDrive(std::string_view path, const std::filesystem::path& workingFolder,
                       std::string& host, std::vector<Component>& parts)
{
    // Not `host = "/"`: GCC 12 warns falsely about that (-Wrestrict) when optimising.
    host.assign(1, '/');
    // An empty path therefore names the working folder itself.
    if (path.empty() || (path[0] != '/' && path[0] != '\\')) {
        for (const auto& part : workingFolder.relative_path())
            appendComponent(parts, part.string(), true);
    }
}

// Only the root "/" already ends with a slash among the folders built here. The folder must not be
// empty, because its last character is read.
std::string joined(const std::string& folder, const std::string& name)
{
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Builds a message such as: Cannot read file "C:\a.txt": reason. It never returns, and the callers
// rely on that when they dereference a resolved path after their check.
[[noreturn]] void fail(std::string_view what, std::string_view path, std::string_view why)
{
    std::string text(what);
    text += " \"";
    text += FileSystem::spelled(path);
    text += "\": ";
    text += why;
    throw InOutError(text);
}

// The host file of a wizard path opened for reading, or the read's failure: a folder in its
// place is "Is a directory", anything else but a regular file says what it is.
OpenedFile openToRead(std::string_view path, const std::filesystem::path& host)
{
    OpenedFile file = openRegularFile(host);
    if (!file)
        fail("Cannot read file", path,
             file.Kind == EntryKind::Folder ? errorText(EISDIR) : file.reason());
    return file;
}

int replaceWithCopy(int in, const std::string& target)
{
    ReplacementFile out(target);
    int error = out.open();
    bool readFailed = false;
    if (error == 0)
        error = copyFileData(in, out.fd(), readFailed);
    // Reached only when the whole copy succeeded, so a partial copy never takes the target's
    // place.
    if (error == 0)
        error = out.commit();
    return error;
}

} // namespace

FileSystem::FileSystem(std::filesystem::path winePrefix, std::filesystem::path workingFolder)
    : m_winePrefix(std::move(winePrefix))
{
    // With an error code these calls report a failure instead of throwing, so a working folder
    // that has vanished does not stop construction here.
    std::error_code error;
    if (workingFolder.empty())
        workingFolder = std::filesystem::current_path(error);
    auto absolute = std::filesystem::absolute(workingFolder, error);
    // Must be absolute, since startWithoutDrive() drops the root and hangs the remaining
    // components under "/".
    m_workingFolder = (error ? workingFolder : absolute).lexically_normal();
}

std::string FileSystem::spelled(std::string_view path)
{
    std::string text(path);
    // The first character alone decides: "/a\b" becomes "/a/b" and "C:/a" becomes "C:\a".
    const bool host = !text.empty() && text.front() == '/';
    std::replace(text.begin(), text.end(), host ? '\\' : '/', host ? '/' : '\\');
    return text;
}

std::filesystem::path FileSystem::defaultWinePrefix()
{
    // A variable that is set but empty counts as unset.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    return homeFolder() / ".wine";
}

std::optional<std::filesystem::path> FileSystem::resolve(std::string_view path) const
{
    // A Windows path ends at its first NUL.
    if (const auto nul = path.find('\0'); nul != std::string_view::npos)
        path = path.substr(0, nul);
    bool found = true;
    if (!m_inRun)
        return resolveWalking(path, found);

    // In a run, a file's folder is looked up once for all the files in it.
    const auto separator = path.find_last_of("\\/");
    const std::string_view name =
        separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
    // For "/x" the text before the separator is empty, which would name the working folder instead
    // of the root. A path that ends in a separator or a dot name has no last name to look up in a
    // folder. All of these take the full walk.
    if (separator == 0 || name.empty() || name == "." || name == "..")
        return resolveWalking(path, found);
    const std::string folderText(path.substr(0, separator));
    auto known = m_runFolders.find(folderText);
    if (known == m_runFolders.end()) {
        const auto folder = resolveWalking(folderText, found);
        // A missing folder is not remembered, so one that is created later in the run is still
        // found.
        if (!folder || !found)
            return resolveWalking(path, found);
        struct stat entry = {};
        // The walk can report a name as found that is a file or a dangling link, and it reports a
        // private drive's root as found even before that folder exists. Only a real folder may be
        // remembered.
        if (::stat(folder->c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode))
            return resolveWalking(path, found);
        // The key is the text as given, so "C:\Game" and "c:/game" become two entries that lead to
        // the same folder.
        known = m_runFolders.emplace(folderText, folder->native()).first;
    }
    // The file's own name is looked up on each call; only the folder part is reused. For
    // "C:\game\a.txt" the key is "C:\game" and the name is "a.txt".
    return std::filesystem::path(joined(known->second, hostName(known->second, name, found)));
}

void FileSystem::beginRun()
{
    m_inRun = true;
    // Remembered folders are not checked again by resolve(), so they may live only between
    // beginRun() and endRun(); both clear them.
    m_runFolders.clear();
    m_nameCache.trustListings(true);
}

void FileSystem::endRun()
{
    m_inRun = false;
    m_runFolders.clear();
    m_nameCache.trustListings(false);
}

std::optional<std::filesystem::path> FileSystem::resolveWalking(std::string_view path,
                                                                bool& found) const
{
    std::string host;
    std::vector<Component> parts;
    if (isDrivePath(path)) {
        // isDrivePath() has made sure of a letter, so the index lies in 0 to 25. A drive of this
        // run wins over the prefix.
        if (const std::string& own = m_privateDrives[lowerAscii(path[0]) - 'a']; !own.empty()) {
            // The folder a drive of this run stands for need not exist yet: it may be the game
            // folder that the wizard is about to create.
            host = own;
        } else {
            host = (m_winePrefix / "dosdevices" / std::string{lowerAscii(path[0]), ':'}).string();
            struct stat drive = {};
            // stat() follows the link, so a dangling one counts as unmapped here, while
            // wizardFolderOf() treats its letter as taken.
            if (::stat(host.c_str(), &drive) != 0 || !S_ISDIR(drive.st_mode))
                return std::nullopt;
        }
        path.remove_prefix(2);
    } else {
        startWithoutDrive(path, m_workingFolder, host, parts);
    }
    appendComponents(parts, path);

    // Once a component is missing nothing below it can exist: skip the lookups.
    found = true;
    // Each step extends host by the name as the disk spells it: "C:\game\new" with an existing
    // folder "Game" goes from dosdevices/c: to c:/Game, then to c:/Game/new with found false if
    // "new" is missing.
    for (const auto& part : parts) {
        std::string name;
        // Working folder components are taken as they stand and leave found true, even if that
        // folder no longer exists.
        if (part.Host)
            name = part.Text;
        else if (found)
            name = hostName(host, part.Text, found);
        else
            name = cp1252ToUtf8(part.Text);
        host = joined(host, name);
    }
    return std::filesystem::path(std::move(host));
}

std::string FileSystem::hostName(const std::string& folder, std::string_view name,
                                 bool& found) const
{
    std::string exact = cp1252ToUtf8(name);
    struct stat entry = {};
    // lstat() looks at the entry itself, so a dangling link counts as an existing name.
    if (::lstat(joined(folder, exact).c_str(), &entry) == 0) {
        found = true;
        return exact;
    }
    // Only a missing name is worth a search without regard to case. Other errors, such as a folder
    // that may not be searched, keep the given spelling with found false.
    if (errno == ENOENT) {
        const std::string folded = foldCp1252(name);
        // The first pass may use an old listing. If its match is gone, the listing is forgotten
        // and the second pass sees a fresh one; a second miss ends the search.
        for (int pass = 0; pass < 2; ++pass) {
            const std::string* match = m_nameCache.find(folder, folded);
            if (!match)
                break;
            std::string candidate = *match;
            if (::lstat(joined(folder, candidate).c_str(), &entry) == 0) {
                found = true;
                return candidate;
            }
            // Renamed or removed behind the run's back: read the folder afresh once.
            m_nameCache.forget(folder);
        }
    }
    found = false;
    return exact;
}

std::string FileSystem::wizardFolderOf(const std::filesystem::path& hostFolder)
{
    std::string host = hostFolder.lexically_normal().string();
    // Without closing slashes the same folder gives the same text, which the comparison with the
    // private drives below depends on. The root "/" keeps its one slash.
    while (host.size() > 1 && host.back() == '/')
        host.pop_back();
    bool lossy = false;
    std::string text = utf8ToCp1252(host, &lossy);
    if (!lossy)
        return text.back() == '/' ? text : text + '/';

    for (std::size_t i = 0; i < m_privateDrives.size(); ++i) {
        // Asking again for the same folder gives the same letter. The texts are compared, so one
        // folder reached by two different paths can take two letters.
        if (m_privateDrives[i] == host)
            return std::string{static_cast<char>('A' + i), ':', '\\'};
    }
    // From the end of the alphabet down, past the letters the prefix maps (a dangling link
    // still counts as mapped: Wine would use it).
    for (char letter = 'y'; letter >= 'd'; --letter) {
        std::string& own = m_privateDrives[letter - 'a'];
        struct stat link = {};
        const auto device = m_winePrefix / "dosdevices" / std::string{letter, ':'};
        // lstat() also sees a dangling link, so that letter is passed over as well.
        if (!own.empty() || ::lstat(device.c_str(), &link) == 0)
            continue;
        // From here on resolve() sends this letter to the folder. The mapping lives as long as
        // this object; endRun() does not remove it.
        own = host;
        return std::string{upperAscii(letter), ':', '\\'};
    }
    fail("Cannot use folder", text, "no free drive letter is left in the Wine prefix");
}

std::string FileSystem::shownFolder(const std::string& host) const
{
    // As a Windows path of its drive in the prefix, when it lies in one: by the path through
    // which the run reaches it ("dosdevices/c:/..."), else by the real one.
    const std::filesystem::path folder = std::filesystem::path(host).lexically_normal();
    std::error_code ignored;
    const auto real = std::filesystem::weakly_canonical(folder, ignored);
    for (char letter = 'c'; letter <= 'z'; ++letter) {
        // This letter stands for a folder of this run, not for a drive of the prefix, so it cannot
        // be used to spell the folder.
        if (!m_privateDrives[static_cast<std::size_t>(letter - 'a')].empty())
            continue;
        const auto device = m_winePrefix / "dosdevices" / std::string{letter, ':'};
        for (const auto& [under, root] :
             {std::pair{folder, device},
              std::pair{real, std::filesystem::weakly_canonical(device, ignored)}}) {
            // The result is empty when the two paths share no base, and starts with ".." when the
            // folder lies outside the drive. An empty root means the drive could not be resolved.
            const auto relative = under.lexically_relative(root);
            if (root.empty() || relative.empty() || *relative.begin() == "..")
                continue;
            std::string spelled{upperAscii(letter), ':', '\\'};
            // "." means the folder is the drive's root, which is spelled "D:\" with nothing after
            // it. Otherwise a folder "HryČ" on drive c gives "C:\HryČ\".
            if (relative != ".")
                spelled += relative.string() + '\\';
            std::replace(spelled.begin(), spelled.end(), '/', '\\');
            return spelled;
        }
    }
    return host + '/';
}

Utf8Text FileSystem::shownText(std::string_view text) const
{
    // Converted first, because the folder spellings put in below are UTF-8 and may hold characters
    // Windows-1252 lacks.
    std::string shown = cp1252ToUtf8(text);
    for (std::size_t i = 0; i < m_privateDrives.size(); ++i) {
        if (m_privateDrives[i].empty())
            continue;
        const std::string spelled = shownFolder(m_privateDrives[i]);
        // Only where a path begins: at the start, or after a quote, a blank or a bracket.
        const std::string root{static_cast<char>('A' + i), ':', '\\'};
        for (std::size_t at = shown.find(root); at != std::string::npos;
             at = shown.find(root, at)) {
            // In "XY:\" the letter is the end of a longer word, not a drive, so it is left alone.
            const bool begins = at == 0 || std::string_view("\" \t\n(").find(shown[at - 1]) !=
                                               std::string_view::npos;
            if (!begins) {
                at += root.size();
                continue;
            }
            shown.replace(at, root.size(), spelled);
            // Continues behind the inserted folder, so its own text is not searched for the same
            // root again.
            at += spelled.size();
            // A folder spelled as a host path takes host separators for the rest of the path
            // too, up to its closing quote or the end of the line.
            if (spelled.front() == '/') {
                // With Y: standing for /mnt/HryČ, "Y:\sub\a.txt" has become "/mnt/HryČ/sub\a.txt"
                // by now, and this loop turns the remaining backslash.
                for (; at < shown.size() && shown[at] != '"' && shown[at] != '\n'; ++at) {
                    if (shown[at] == '\\')
                        shown[at] = '/';
                }
            }
        }
    }
    return Utf8Text(std::move(shown));
}

std::string FileSystem::wizardPathOfText(const Utf8Text& typed)
{
    std::string_view utf8Path = typed.view();
    // As in resolve(): a NUL ends the path. A name "..<NUL>x" kept whole would reach the host
    // as "..", a step out of the folder the drive stands for.
    if (const auto nul = utf8Path.find('\0'); nul != std::string_view::npos)
        utf8Path = utf8Path.substr(0, nul);
    bool lossy = false;
    std::string text = utf8ToCp1252(utf8Path, &lossy);
    // A text the code page can spell is returned as typed, without any lookup.
    if (!lossy)
        return text;

    // Find the folder the text names, component by component, as resolve() does.
    std::string_view rest = utf8Path;
    std::string host;
    std::vector<Component> parts;
    if (isDrivePath(rest)) {
        // The letter and the colon are ASCII, so the converted text has them at the same two
        // places even when later characters were lost.
        const auto root = resolve(std::string_view(text).substr(0, 2));
        if (!root)
            return text;
        host = root->native();
        rest.remove_prefix(2);
    } else {
        startWithoutDrive(rest, m_workingFolder, host, parts);
    }
    appendComponents(parts, rest);

    bool found = true;
    for (const auto& part : parts) {
        std::string name;
        // Unlike in resolveWalking(), typed components are already UTF-8, so a missing one is kept
        // without conversion.
        if (part.Host || !found) {
            name = part.Text;
        } else {
            bool partLossy = false;
            const std::string ansi = utf8ToCp1252(part.Text, &partLossy);
            // Each component is judged by itself: a name that converts fully uses the cached
            // lookup, the others are compared as Unicode.
            name =
                partLossy ? unicodeHostName(host, part.Text, found) : hostName(host, ansi, found);
        }
        host = joined(host, name);
    }
    // Gives the folder's text or a drive root, in both cases ending with a separator. "C:\HryČ"
    // becomes "Y:\" when y is the first free letter.
    return wizardFolderOf(host);
}

std::string FileSystem::unicodeHostName(const std::string& folder, const std::string& utf8Name,
                                        bool& found) const
{
    struct stat entry = {};
    found = ::lstat(joined(folder, utf8Name).c_str(), &entry) == 0;
    if (found || errno != ENOENT)
        return utf8Name;

    // Letter case of any script: compare the names lowered character by character.
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    // Without this locale only the exact name can be found.
    if (!utf8)
        return utf8Name;
    const auto lowered = [](const std::string& name) {
        std::wstring wide;
        // mbsrtowcs() decodes by the calling thread's locale, so it is switched for the conversion
        // and put back before the lambda goes on. Other threads keep theirs.
        const locale_t previous = ::uselocale(utf8);
        std::mbstate_t state{};
        const char* next = name.c_str();
        // This call only counts the characters. A malformed name gives -1 and leaves the result
        // empty.
        const std::size_t length = std::mbsrtowcs(nullptr, &next, 0, &state);
        if (length != static_cast<std::size_t>(-1)) {
            wide.resize(length);
            next = name.c_str();
            state = {};
            std::mbsrtowcs(wide.data(), &next, length, &state);
        }
        ::uselocale(previous);
        // One character maps to one character, so "Č" matches "č" but "ß" does not match "SS".
        for (wchar_t& c : wide)
            c = static_cast<wchar_t>(::towlower_l(static_cast<wint_t>(c), utf8));
        return wide;
    };
    const std::wstring wanted = lowered(utf8Name);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return utf8Name;
    std::string match;
    while (const dirent* item = ::readdir(dir)) {
        // Names that cannot be decoded all come out empty and would match each other, so an empty
        // wanted name matches nothing. Among several matches the first in directory order wins.
        if (lowered(item->d_name) == wanted && !wanted.empty()) {
            match = item->d_name;
            break;
        }
    }
    ::closedir(dir);
    found = !match.empty();
    return found ? match : utf8Name;
}

std::string FileSystem::driveNotMapped(std::string_view path) const
{
    std::string text = "Drive ";
    // resolve() fails only for a path that starts with a drive letter, so after such a failure the
    // first character is that letter.
    text += upperAscii(path.empty() ? '?' : path[0]);
    text += ": is not mapped in the Wine prefix ";
    text += utf8ToCp1252(m_winePrefix.string());
    return text;
}

bool FileSystem::folderCacheCurrent(const std::filesystem::path& host) const
{
    return m_nameCache.isCurrent(folderOf(host.native()));
}

void FileSystem::noteCreated(const std::filesystem::path& host, bool cacheWasCurrent)
{
    const std::string& text = host.native();
    const auto slash = text.rfind('/');
    // A path that ends in a slash has no last name to note.
    if (slash != std::string::npos && slash + 1 < text.size())
        m_nameCache.created(folderOf(text), text.substr(slash + 1), cacheWasCurrent);
}

bool FileSystem::folderExists(std::string_view path) const
{
    const auto host = resolve(path);
    struct stat entry = {};
    // stat() follows links, so a link to a folder counts and a dangling one does not. An unmapped
    // drive answers false.
    return host && ::stat(host->c_str(), &entry) == 0 && S_ISDIR(entry.st_mode);
}

bool FileSystem::fileExists(std::string_view path) const
{
    const auto host = resolve(path);
    struct stat entry = {};
    return host && ::stat(host->c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
}

void FileSystem::createFolder(std::string_view path)
{
    const auto host = resolve(path);
    if (!host)
        fail("Cannot create folder", path, driveNotMapped(path));
    // Asked before mkdir(), because adding an entry changes the folder itself and would make its
    // listing look outdated.
    const bool cacheCurrent = folderCacheCurrent(*host);
    if (::mkdir(host->c_str(), 0777) != 0) {
        // Saved at once, since the stat() below may overwrite errno.
        const int error = errno;
        // One level that is already there is done, as on Windows.
        struct stat entry = {};
        // mkdir() also answers EEXIST when a file holds the name, and that must still fail.
        if (error == EEXIST && ::stat(host->c_str(), &entry) == 0 && S_ISDIR(entry.st_mode))
            return;
        fail("Cannot create folder", path, errorText(error));
    }
    noteCreated(*host, cacheCurrent);
}

void FileSystem::copyFile(std::string_view source, std::string_view target)
{
    const auto from = resolve(source);
    const auto to = resolve(target);
    if (!from)
        fail("Cannot read file", source, driveNotMapped(source));
    if (!to)
        fail("Cannot write file", target, driveNotMapped(target));
    // Looked at before it is opened: a named pipe or a device would never end the copy.
    const OpenedFile in = openToRead(source, *from);

    const bool cacheCurrent = folderCacheCurrent(*to);
    const struct stat& input = in.Stat;
    struct stat output = {};
    // Writing a file over itself would first empty it.
    const bool itself = ::stat(to->c_str(), &output) == 0 && output.st_dev == input.st_dev &&
                        output.st_ino == input.st_ino;
    if (!itself) {
        if (const int error = replaceWithCopy(in.Fd.get(), to->native()))
            fail("Cannot write file", target, errorText(error));
    }
    noteCreated(*to, cacheCurrent);
}

std::vector<std::string> FileSystem::listFiles(std::string_view folder) const
{
    const auto host = resolve(folder);
    if (!host)
        return {};
    DIR* dir = ::opendir(host->c_str());
    if (!dir)
        return {};

    std::vector<std::string> files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (name.front() == '.')
            continue;
        bool isFile = entry->d_type == DT_REG;
        // The entry type spares a stat() for most names. Links must be followed to their target,
        // and some file systems report no type at all.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target = {};
            isFile =
                ::fstatat(::dirfd(dir), entry->d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
        }
        if (!isFile)
            continue;
        bool lossy = false;
        std::string text = utf8ToCp1252(name, &lossy);
        // A name with a lost character would hold a '?' and could not lead back to its file
        // through resolve().
        if (!lossy)
            files.push_back(std::move(text));
    }
    ::closedir(dir);

    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b) { return lessCp1252NoCase(a, b); });
    return files;
}

std::string FileSystem::readFile(std::string_view path) const
{
    const auto host = resolve(path);
    if (!host)
        fail("Cannot read file", path, driveNotMapped(path));
    // Closed on every way out, also when the string cannot grow. Only a regular file is
    // opened, never waiting on it: a named pipe would block the open, a device never end.
    const OpenedFile file = openToRead(path, *host);
    const FileHandle& fd = file.Fd;

    std::string content;
    if (file.Stat.st_size > 0)
        content.reserve(static_cast<std::size_t>(file.Stat.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got > 0) {
            content.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0)
            break;
        if (errno == EINTR)
            continue;
        fail("Cannot read file", path, errorText(errno));
    }
    return content;
}

void FileSystem::writeFile(std::string_view path, std::string_view content, Durability durability)
{
    const auto host = resolve(path);
    if (!host)
        fail("Cannot write file", path, driveNotMapped(path));
    const bool cacheCurrent = folderCacheCurrent(*host);
    int error = 0;
    {
        // The block ends the replacement's life before an error is thrown or the new name is
        // noted; error is declared outside to outlive it.
        ReplacementFile out(host->native());
        error = out.open();
        if (error == 0)
            error = out.write(content);
        // Skipped after a failed open or write, so incomplete content never replaces the file. The
        // flag is true only for Durability::Now.
        if (error == 0)
            error = out.commit(durability == Durability::Now);
    }
    if (error != 0)
        fail("Cannot write file", path, errorText(error));
    noteCreated(*host, cacheCurrent);
}

std::vector<std::string> FileSystem::readLines(std::string_view path) const
{
    return splitTextLines(readFile(path));
}

void FileSystem::writeLines(std::string_view path, const std::vector<std::string>& lines)
{
    // Uses the default durability, Now.
    writeFile(path, joinTextLines(lines));
}

} // namespace platform
