// SPDX-License-Identifier: MIT
#include "cli/GameArgument.h"

#include "cli/PrintedText.h"
#include "gamefolder/GamePath.h"
#include "platform/FileSystem.h"
#include "platform/HomeFolder.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace cli {

namespace {

namespace fsys = std::filesystem;

// Folders of the system itself: never a game folder, nor is anything beneath the ones the
// kernel makes up.
constexpr std::array<std::string_view, 24> SystemFolders = {
    "/bin",    "/boot",  "/dev", "/etc", "/home",    "/lib",     "/lib32",     "/lib64",
    "/libx32", "/media", "/mnt", "/opt", "/proc",    "/root",    "/run",       "/sbin",
    "/srv",    "/sys",   "/tmp", "/usr", "/usr/bin", "/usr/lib", "/usr/local", "/var"};
constexpr std::array<std::string_view, 4> VirtualFolders = {"/proc", "/sys", "/dev", "/run"};

// Only the first two characters count, so "C:\Games" and a bare "c:" both pass, while "1:" does
// not.
bool isDrivePath(const std::string& text)
{
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// The path with every link and "." or ".." resolved, as far as it is there.
fsys::path realPath(const fsys::path& path)
{
    // The error_code overload keeps a failed lookup from throwing; the path is then tidied by its
    // text alone, with links unresolved.
    std::error_code error;
    fsys::path real = fsys::weakly_canonical(path, error);
    if (error)
        real = path.lexically_normal();
    // "/usr/" and "/usr" are one folder.
    if (real.has_parent_path() && !real.has_filename())
        real = real.parent_path();
    return real;
}

// Compares whole path components: "/proc/self" gives "self" and is beneath "/proc", but
// "/processes" gives "../processes" and is not, though it shares the prefix.
bool beneath(const fsys::path& path, std::string_view folder)
{
    const fsys::path relative = path.lexically_relative(fsys::path(folder));
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::string absoluteGameText(const std::string& typed)
{
    if (typed.empty() || typed.front() == '/' || typed.front() == '\\' || isDrivePath(typed))
        return typed;
    // "./game" is "game"; ".." is left to the kernel, which follows it from where a link led.
    std::string_view relative = typed;
    // "././game" becomes "game"; the size check leaves a bare "./" alone, which would otherwise
    // become an empty path.
    while (relative.starts_with("./") && relative.size() > 2)
        relative.remove_prefix(2);
    std::error_code error;
    // absolute() puts the working folder in front without folding "..", so "../torvane" typed in
    // /data/games becomes /data/games/../torvane.
    const fsys::path absolute = fsys::absolute(fsys::path(relative), error);
    return error ? typed : absolute.string();
}

// The checks run from the resolved path outwards and the first match supplies the message. A path
// that does not resolve to a host path is not refused here.
std::string refusedGameFolder(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                              GameUse use)
{
    const auto host = fileSystem.resolve(gameFolder);
    if (!host)
        return {};
    const fsys::path real = realPath(*host);
    const std::string shown = printedText(fileSystem, gameFolder);
    const std::string named = "--game names " + shown;
    fsys::path typed = host->lexically_normal();
    if (typed.has_parent_path() && !typed.has_filename())
        typed = typed.parent_path();
    // The resolved path is added only where it differs from the typed one, so a link to /usr is
    // shown with " (/usr)" after it.
    const std::string aside = real == typed ? std::string() : " (" + real.string() + ")";
    if (real == "/")
        return named + ", the root folder" + aside + ": give the game's own folder";
    const fsys::path home = platform::homeFolder();
    // The home folder is resolved too, since it may itself be reached through a link and would
    // then never equal the resolved path.
    if (!home.empty() && real == realPath(home))
        return named + ", the home folder" + aside + ": give the game's own folder";
    // Equality only: /opt is refused, /opt/game is not.
    for (const std::string_view folder : SystemFolders) {
        if (real == fsys::path(folder))
            return named + ", a folder of the system" + aside + ": give the game's own folder";
    }
    for (const std::string_view folder : VirtualFolders) {
        if (beneath(real, folder))
            return named + ", which lies in " + std::string(folder) +
                   ", a folder of the system: give the game's own folder";
    }
    // Look and Create skip this check, but not the ones above.
    if (use == GameUse::Install && fileSystem.folderExists(gameFolder) &&
        !fileSystem.folderExists(gamefolder::joinGamePath(gameFolder, "models")))
        return named + ", which has no models folder, so it is no game folder; give --create to "
                       "install into it all the same";
    return {};
}

} // namespace cli
