/*
 * Picks the Wine prefix to work in, from a given value or by looking through a home folder.
 * findWinePrefix returns a non-empty value at once; otherwise it takes the list from
 * candidateWinePrefixes and hands the entries in order to the caller's test. That test has to
 * decide what is really a usable prefix, because the list is built from folder locations without
 * looking inside the folders. homeFolder works on its own and is not called by the search.
 */
#include "platform/WinePrefixSearch.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <set>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// The sub-folders of a folder, sorted; a missing or unreadable folder has none.
std::vector<std::filesystem::path> subfolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // A separate error code, so that an entry that cannot be examined is left out without
        // ending the loop.
        std::error_code kind;
        if (it->is_directory(kind))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

std::vector<std::filesystem::path> candidateWinePrefixes(const std::filesystem::path& home)
{
    std::vector<std::filesystem::path> groups[4];
    groups[0].push_back(home / ".wine");
    for (const auto* steam : {".steam/steam", ".local/share/Steam"}) {
        for (const auto& game : subfolders(home / steam / "steamapps/compatdata"))
            groups[1].push_back(game / "pfx");
    }
    groups[2] = subfolders(home / "Games");
    groups[3] = subfolders(home / ".local/share/bottles/bottles");

    std::vector<std::filesystem::path> prefixes;
    std::set<std::filesystem::path> seen;
    for (const auto& group : groups) {
        for (const auto& prefix : group) {
            std::error_code error;
            const auto real = std::filesystem::weakly_canonical(prefix, error);
            // The resolved path serves to recognise duplicates; the list keeps the path as it was
            // first spelled.
            if (seen.insert(error ? prefix : real).second)
                prefixes.push_back(prefix);
        }
    }
    return prefixes;
}

std::filesystem::path
findWinePrefix(const char* winePrefixVariable, const std::filesystem::path& home,
               const std::function<bool(const std::filesystem::path&)>& wanted)
{
    // Returned as it stands: neither wanted nor the file system is asked.
    if (winePrefixVariable && *winePrefixVariable)
        return winePrefixVariable;
    for (const auto& prefix : candidateWinePrefixes(home)) {
        if (wanted(prefix))
            return prefix;
    }
    return home / ".wine";
}

} // namespace platform
