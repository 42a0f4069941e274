// SPDX-License-Identifier: MIT
#include "undo/UndoFolder.h"

#include "gamefolder/GamePath.h"
#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace undo {

namespace {

constexpr std::string_view RecordsFolder = "carchanger\\undo\\";
constexpr std::string_view RemovedPrefix = ".removed-";

} // namespace

UndoFolder::UndoFolder(platform::FileSystem& fileSystem, std::string gameFolder)
    : m_fs(fileSystem), m_gameFolder(std::move(gameFolder))
{
}

std::string UndoFolder::gamePath(std::string_view relative) const
{
    return gamefolder::joinGamePath(m_gameFolder, relative);
}

std::filesystem::path UndoFolder::host(std::string_view wizardPath) const
{
    auto host = m_fs.resolve(wizardPath);
    if (!host)
        throw platform::InOutError("Cannot reach \"" + std::string(wizardPath) +
                                   "\": its drive is not mapped in the Wine prefix");
    return *host;
}

std::string UndoFolder::recordPath(int number, std::string_view name) const
{
    std::string relative(RecordsFolder);
    relative += std::to_string(number);
    if (!name.empty()) {
        relative += '\\';
        relative += name;
    }
    return gamePath(relative);
}

std::vector<int> UndoFolder::folderNumbers() const
{
    std::vector<int> numbers;
    const auto folder = m_fs.resolve(gamePath(RecordsFolder));
    DIR* dir = folder ? ::opendir(folder->c_str()) : nullptr;
    if (!dir)
        return numbers;
    // Plain decimal names below 2^31; any other folder is not a record's and is left alone.
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view name = item->d_name;
        int number = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        if (error == std::errc() && end == name.data() + name.size() && number > 0 &&
            name[0] != '0' && name[0] != '-' && name[0] != '+')
            numbers.push_back(number);
    }
    ::closedir(dir);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<int> UndoFolder::numbers() const
{
    std::vector<int> complete;
    for (const int number : folderNumbers()) {
        if (m_fs.fileExists(recordPath(number, ManifestName)))
            complete.push_back(number);
    }
    return complete;
}

int UndoFolder::nextNumber() const
{
    const auto numbers = folderNumbers();
    if (numbers.empty())
        return 1;
    if (numbers.back() == std::numeric_limits<int>::max())
        throw platform::InOutError("No undo record number is left in \"" +
                                   gamePath(RecordsFolder.substr(0, RecordsFolder.size() - 1)) +
                                   "\".");
    return numbers.back() + 1;
}

UndoRecord UndoFolder::read(int number) const
{
    return parseManifest(m_fs.readFile(recordPath(number, ManifestName)), number);
}

void UndoFolder::remove(int number) const
{
    // Out of the way in one rename, so that a removal killed half-way leaves no record that
    // lacks some of its files; the hidden name is never a record's, and is cleared next time.
    const auto folder = host(recordPath(number));
    const auto records = folder.parent_path();
    std::error_code ignored;
    for (const auto& item : std::filesystem::directory_iterator(records, ignored)) {
        if (item.path().filename().string().starts_with(RemovedPrefix))
            std::filesystem::remove_all(item.path(), ignored);
    }
    const auto removed = records / (std::string(RemovedPrefix) + std::to_string(number));
    if (::rename(folder.c_str(), removed.c_str()) != 0) {
        const int error = errno;
        throw platform::InOutError("Cannot remove the undo record \"" + recordPath(number) +
                                   "\": " + platform::errorText(error));
    }
    std::filesystem::remove_all(removed, ignored);
}

namespace {

// An exclusive lock on the folder itself: the kernel drops it when its holder ends, killed or
// not. Answers the held descriptor, or none with errno set.
platform::FileHandle lockFolder(const std::filesystem::path& folder, bool wait)
{
    platform::FileHandle fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd && ::flock(fd.get(), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        const int error = errno;
        fd = {};
        errno = error;
    }
    return fd;
}

// Whether the folder open at fd holds nothing. It is listed through an opening of its own, so
// that closing the listing leaves fd and its lock as they are.
bool isEmptyFolder(int fd)
{
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return false;
    DIR* listing = ::fdopendir(own);
    if (!listing) {
        ::close(own);
        return false;
    }
    bool empty = true;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(listing);
    return empty;
}

} // namespace

std::pair<int, int> UndoFolder::makeRecord() const
{
    // Another run may take a number at the same moment: the folder that this one makes is its.
    for (int number = nextNumber();; ++number) {
        const auto folder = host(recordPath(number));
        if (::mkdir(folder.c_str(), 0777) != 0) {
            const int error = errno;
            if (error == EEXIST && number < std::numeric_limits<int>::max())
                continue;
            if (error == EEXIST)
                return makeRecord();
            throw platform::InOutError("Cannot create folder \"" + recordPath(number) +
                                       "\": " + platform::errorText(error));
        }
        if (m_afterMaking)
            m_afterMaking(number);
        // Until the lock is held, another run may take the new folder for an abandoned one and
        // remove it, and a third may make the same number again and write its record there:
        // then this run makes another. A folder that is this run's is still empty.
        platform::FileHandle fd = lockFolder(folder, true);
        struct stat held = {};
        if (fd && ::fstat(fd.get(), &held) == 0 && held.st_nlink > 0 && isEmptyFolder(fd.get()))
            return {number, fd.release()};
        if (!fd && errno != ENOENT)
            // A file system without locks: the record is made all the same, unheld.
            return {number, -1};
    }
}

void UndoFolder::removeAbandonedRecords() const
{
    for (const int number : folderNumbers()) {
        if (m_fs.fileExists(recordPath(number, ManifestName)))
            continue;
        std::filesystem::path folder;
        try {
            folder = host(recordPath(number));
        } catch (const platform::InOutError&) {
            return;
        }
        const platform::FileHandle fd = lockFolder(folder, false);
        if (!fd)
            continue;
        // Held now, so no maker can still be writing it; one that ended wrote its manifest.
        if (!m_fs.fileExists(recordPath(number, ManifestName))) {
            try {
                remove(number);
            } catch (const platform::InOutError&) {
                // Left for a later run.
            }
        }
    }
}

void UndoFolder::removeEmptyFolders(std::vector<std::string> relative) const
{
    const auto depth = [](const std::string& folder) {
        return std::count(folder.begin(), folder.end(), '\\');
    };
    std::stable_sort(
        relative.begin(), relative.end(),
        [&depth](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
    for (const std::string& folder : relative) {
        if (const auto host = m_fs.resolve(gamePath(folder)))
            ::rmdir(host->c_str());
    }
}

} // namespace undo
