// SPDX-License-Identifier: MIT
#include "undo/UndoFolder.h"

#include "gamefolder/GamePath.h"
#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/FileSystem.h"
#include "platform/GameTree.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"
#include "platform/JobTexts.h"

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
#include <vector>

namespace undo {

namespace {

constexpr std::string_view RemovedPrefix = ".removed-";
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

// A record's name: plain decimal below 2^31, no sign, no leading zero.
bool isRecordName(std::string_view name, int& number)
{
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    return error == std::errc() && end == name.data() + name.size() && number > 0 &&
           name[0] != '0' && name[0] != '-' && name[0] != '+';
}

// The names in an opened folder, listed through an opening of its own, so that closing the
// listing leaves fd (and a lock on it) as it is.
std::vector<std::string> namesIn(int fd)
{
    std::vector<std::string> names;
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return names;
    DIR* listing = ::fdopendir(own);
    if (!listing) {
        ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

bool isEmptyFolder(int fd)
{
    return namesIn(fd).empty();
}

// An exclusive lock on a record folder itself: the kernel drops it when its holder ends,
// killed or not. Answers the held descriptor, or none with errno set.
platform::FileHandle lockFolder(int recordsFd, const std::string& name, bool wait)
{
    platform::FileHandle fd(::openat(recordsFd, name.c_str(), FolderFlags));
    if (fd && ::flock(fd.get(), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        const int error = errno;
        fd = {};
        errno = error;
    }
    return fd;
}

bool hasEntry(int folderFd, std::string_view name)
{
    return platform::lookAtIn(folderFd, std::string(name).c_str(), false) !=
           platform::EntryKind::Missing;
}

// The whole of an opened file.
int readAllOf(int fd, std::string& content)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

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
        throw platform::InOutError(platform::driveNotMapped("Cannot reach", wizardPath));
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

const platform::GameTree& UndoFolder::tree() const
{
    if (!m_tree) {
        auto opened = platform::GameTree::open(host(m_gameFolder));
        if (!opened)
            throw platform::InOutError(opened.failure().text());
        m_tree.emplace(std::move(opened.value()));
    }
    return *m_tree;
}

std::string UndoFolder::hostRelative(std::string_view relative) const
{
    std::string game = host(m_gameFolder).native();
    while (game.size() > 1 && game.back() == '/')
        game.pop_back();
    const std::string full = host(gamePath(relative)).native();
    if (full == game)
        return {};
    if (!full.starts_with(game + '/'))
        throw platform::InOutError("Cannot reach \"" + gamePath(relative) +
                                   "\": it is not inside the game folder");
    return full.substr(game.size() + 1);
}

platform::FileHandle UndoFolder::openRecords(bool create) const
{
    const platform::GameTree& game = tree();
    platform::FileHandle parent(::fcntl(game.fd(), F_DUPFD_CLOEXEC, 0));
    if (!parent)
        throw platform::InOutError("Cannot open the game folder: " + platform::errorText(errno));
    const std::string names = hostRelative(RecordsFolder.substr(0, RecordsFolder.size() - 1));
    std::string wizard;
    std::size_t start = 0;
    for (const std::string_view part : {std::string_view("carchanger"), std::string_view("undo")}) {
        // Appended, not `"\\" + ...`: GCC 12 at -O3 warns falsely (-Wrestrict) about that insert.
        if (!wizard.empty())
            wizard += '\\';
        wizard += part;
        const auto slash = names.find('/', start);
        const std::string name =
            names.substr(start, slash == std::string::npos ? slash : slash - start);
        start = slash == std::string::npos ? names.size() : slash + 1;
        platform::FileHandle next(::openat(parent.get(), name.c_str(), FolderFlags));
        if (!next) {
            int error = errno;
            const platform::EntryKind kind = platform::lookAtIn(parent.get(), name.c_str(), false);
            if (kind == platform::EntryKind::Missing && !create)
                return {};
            if (kind == platform::EntryKind::Missing) {
                if (::mkdirat(parent.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
                    const int failed = errno;
                    throw platform::InOutError("Cannot create folder \"" + gamePath(wizard) +
                                               "\": " + platform::errorText(failed));
                }
                next = platform::FileHandle(::openat(parent.get(), name.c_str(), FolderFlags));
                error = errno;
            } else if (kind != platform::EntryKind::Folder) {
                throw platform::InOutError(
                    "The undo records are kept only in real folders inside the game folder, "
                    "and \"" +
                    gamePath(wizard) + "\" is " + std::string(platform::entryKindText(kind)) +
                    "; nothing was changed.");
            }
            if (!next)
                throw platform::InOutError("Cannot open folder \"" + gamePath(wizard) +
                                           "\": " + platform::errorText(error));
        }
        parent = std::move(next);
    }
    return parent;
}

platform::FileHandle UndoFolder::openRecord(int number) const
{
    const platform::FileHandle records = openRecords();
    const std::string name = std::to_string(number);
    const auto damaged = [number](const std::string& why) {
        return platform::InOutError("Undo record " + std::to_string(number) +
                                    " is damaged: " + why);
    };
    if (!records)
        throw damaged("its folder is missing");
    platform::FileHandle fd(::openat(records.get(), name.c_str(), FolderFlags));
    if (!fd) {
        const int error = errno;
        const platform::EntryKind kind = platform::lookAtIn(records.get(), name.c_str(), false);
        if (kind == platform::EntryKind::Missing)
            throw damaged("its folder is missing");
        if (kind != platform::EntryKind::Folder)
            throw damaged("its folder \"" + recordPath(number) + "\" is " +
                          std::string(platform::entryKindText(kind)));
        throw platform::InOutError("Cannot open the undo record \"" + recordPath(number) +
                                   "\": " + platform::errorText(error));
    }
    return fd;
}

platform::FileHandle UndoFolder::recordsIfOwn() const
{
    try {
        return openRecords();
    } catch (const platform::InOutError&) {
        // Not the program's own: it holds no records of it.
        return {};
    }
}

std::vector<int> UndoFolder::folderNumbers() const
{
    std::vector<int> numbers;
    const platform::FileHandle records = recordsIfOwn();
    if (!records)
        return numbers;
    // Any other name is not a record's and is left alone.
    for (const std::string& name : namesIn(records.get())) {
        int number = 0;
        if (isRecordName(name, number))
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<int> UndoFolder::numbers() const
{
    std::vector<int> complete;
    const platform::FileHandle records = recordsIfOwn();
    if (!records)
        return complete;
    for (const int number : folderNumbers()) {
        const std::string name = std::to_string(number);
        const platform::EntryKind kind = platform::lookAtIn(records.get(), name.c_str(), false);
        if (kind == platform::EntryKind::Link) {
            complete.push_back(number);
            continue;
        }
        if (kind != platform::EntryKind::Folder)
            continue;
        const platform::FileHandle record(::openat(records.get(), name.c_str(), FolderFlags));
        if (record && hasEntry(record.get(), ManifestName))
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
    const platform::FileHandle record = openRecord(number);
    const std::string manifest(ManifestName);
    const platform::OpenedFile file =
        platform::openRegularFileAt(record.get(), manifest.c_str(), false);
    if (!file) {
        if (file.Error == 0 && file.Kind != platform::EntryKind::Missing)
            throw platform::InOutError("Undo record " + std::to_string(number) +
                                       " is damaged: its manifest is " +
                                       std::string(platform::entryKindText(file.Kind)));
        throw platform::InOutError("Cannot read file \"" + recordPath(number, ManifestName) +
                                   "\": " + file.reason());
    }
    std::string content;
    if (const int error = readAllOf(file.Fd.get(), content))
        throw platform::InOutError("Cannot read file \"" + recordPath(number, ManifestName) +
                                   "\": " + platform::errorText(error));
    return parseManifest(content, number);
}

int UndoFolder::removeRecordIn(int recordsFd, int number) const
{
    // Out of the way in one rename, so that a removal killed half-way leaves no record that
    // lacks some of its files; the hidden name is never a record's, and is cleared next time.
    for (const std::string& name : namesIn(recordsFd)) {
        if (name.starts_with(RemovedPrefix))
            platform::removeTreeAt(recordsFd, name);
    }
    const std::string name = std::to_string(number);
    if (platform::lookAtIn(recordsFd, name.c_str(), false) != platform::EntryKind::Folder)
        return ENOTDIR;
    const std::string removed = std::string(RemovedPrefix) + name;
    if (::renameat(recordsFd, name.c_str(), recordsFd, removed.c_str()) != 0)
        return errno;
    platform::removeTreeAt(recordsFd, removed);
    return 0;
}

int UndoFolder::tryRemove(int number) const
{
    try {
        const platform::FileHandle records = openRecords();
        return records ? removeRecordIn(records.get(), number) : ENOENT;
    } catch (const platform::InOutError&) {
        // Its folders are no longer real ones of the game folder: nothing behind them goes.
        return ENOTDIR;
    }
}

void UndoFolder::remove(int number) const
{
    const int error = tryRemove(number);
    if (error != 0)
        throw platform::InOutError("Cannot remove the undo record \"" + recordPath(number) +
                                   "\": " + platform::errorText(error));
}

std::pair<int, int> UndoFolder::makeRecord() const
{
    const platform::FileHandle records = openRecords(true);
    // Another run may take a number at the same moment: the folder that this one makes is its.
    for (int number = nextNumber();; ++number) {
        const std::string name = std::to_string(number);
        if (::mkdirat(records.get(), name.c_str(), 0777) != 0) {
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
        platform::FileHandle fd = lockFolder(records.get(), name, true);
        struct stat held = {};
        if (fd && ::fstat(fd.get(), &held) == 0 && held.st_nlink > 0 && isEmptyFolder(fd.get())) {
            // The mark of a folder of ours, for the clean-up after a kill.
            const std::string marker(RecordMarker);
            platform::FileHandle mark(::openat(fd.get(), marker.c_str(),
                                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                               0666));
            if (!mark) {
                const int error = errno;
                ::unlinkat(records.get(), name.c_str(), AT_REMOVEDIR);
                throw platform::InOutError("Cannot create file \"" +
                                           recordPath(number, RecordMarker) +
                                           "\": " + platform::errorText(error));
            }
            return {number, fd.release()};
        }
        if (!fd && errno != ENOENT)
            // A file system without locks: the record is made all the same, unheld.
            return {number, -1};
    }
}

void UndoFolder::removeAbandonedRecords() const
{
    const platform::FileHandle records = openRecords();
    if (!records)
        return;
    for (const int number : folderNumbers()) {
        const std::string name = std::to_string(number);
        // A link or a file with a record's name is not a record of ours; nothing behind it goes.
        if (platform::lookAtIn(records.get(), name.c_str(), false) != platform::EntryKind::Folder)
            continue;
        const platform::FileHandle fd = lockFolder(records.get(), name, false);
        // Held now, so no maker can still be writing it; one that ended wrote its manifest.
        if (!fd || hasEntry(fd.get(), ManifestName))
            continue;
        if (isEmptyFolder(fd.get()))
            platform::removeEmptyFolderAt(records.get(), name);
        else if (platform::lookAtIn(fd.get(), std::string(RecordMarker).c_str(), false) ==
                 platform::EntryKind::Regular)
            // Left for a later run when it cannot go now.
            removeRecordIn(records.get(), number);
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
        try {
            const std::string names = hostRelative(folder);
            const auto slash = names.rfind('/');
            const std::string parent =
                slash == std::string::npos ? std::string() : names.substr(0, slash);
            const std::string name = slash == std::string::npos ? names : names.substr(slash + 1);
            platform::FileHandle parentFd;
            if (name.empty() ||
                tree().openFolder(parent, platform::GameTree::Links::Refuse, parentFd) != 0)
                continue;
            platform::removeEmptyFolderAt(parentFd.get(), name);
        } catch (const platform::InOutError&) {
            // Not reachable: nothing to take away.
        }
    }
}

} // namespace undo
