// SPDX-License-Identifier: MIT
#include "undo/UndoRecorder.h"

#include "platform/ChangeTimes.h"
#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/JobTexts.h"
#include "staging/StaleTemporaries.h"
#include "undo/Sha256.h"
#include "undo/UndoNote.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace undo {

namespace {

// Every folder an installation or its bookkeeping may make, parents before children.
constexpr const char* WizardFolders[] = {"install_backup",   "models",          "maps",
                                         "sounds",           "tables",          "carchanger",
                                         "carchanger\\cars", "carchanger\\undo"};

int systemLink(const char* existing, const char* link)
{
    // Through a symbolic link to the file it names: the record must hold the content, and a
    // relative link would name another file from inside the record.
    return ::linkat(AT_FDCWD, existing, AT_FDCWD, link, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// The kept previous content is read again only by an undo that cannot vouch for it, and an
// undo puts it back by a rename: its pages in memory go (only those already on disk), as a
// copy over the old file would free them, so that the run's new files find the room.
void forgetCachedContent(const std::filesystem::path& kept)
{
    const platform::FileHandle fd(
        ::open(kept.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat file = {};
    if (fd && ::fstat(fd.get(), &file) == 0 && S_ISREG(file.st_mode))
        ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_DONTNEED);
}

std::string utcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts = {};
    ::gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

} // namespace

UndoRecorder::UndoRecorder(platform::FileSystem& fileSystem, std::string gameFolder,
                           std::string modCarName, std::vector<std::string> replacedCars,
                           LinkFile link)
    : m_folder(fileSystem, std::move(gameFolder)), m_link(link ? std::move(link) : systemLink)
{
    m_record.ModCarName = modCarName.empty() ? std::string("(no name)") : std::move(modCarName);
    m_record.ReplacedCars = std::move(replacedCars);
    for (const char* folder : WizardFolders) {
        if (!fileSystem.folderExists(m_folder.gamePath(folder)))
            m_record.CreatedFolders.emplace_back(folder);
    }
}

UndoRecorder::~UndoRecorder()
{
    releaseHold();
}

void UndoRecorder::releaseHold()
{
    if (m_hold >= 0)
        ::close(std::exchange(m_hold, -1));
}

platform::Result<void> UndoRecorder::open()
{
    try {
        // The records' folders must be real folders of the game folder: a link in their place
        // stops the run before anything changes. Missing ones are made here, through the file
        // system that notes what the run makes.
        (void)m_folder.openRecords();
        platform::FileSystem& fs = m_folder.fileSystem();
        for (const char* folder : {"carchanger", "carchanger\\undo"}) {
            if (!fs.folderExists(m_folder.gamePath(folder)))
                fs.createFolder(m_folder.gamePath(folder));
        }
        const platform::FileHandle records = m_folder.openRecords(true);
        // A run killed while it wrote its record leaves it without a manifest, and such a
        // record goes now; one killed while it rewrote a finished record leaves a work file in
        // it, which nothing else would ever clear.
        m_folder.removeAbandonedRecords();
        for (const int number : m_folder.folderNumbers()) {
            const platform::FileHandle record(
                ::openat(records.get(), std::to_string(number).c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
            // Through the descriptor: the folder opened, not whatever its name leads to later.
            if (record)
                staging::removeStaleTemporaries("/proc/self/fd/" + std::to_string(record.get()));
        }
        std::tie(m_record.Number, m_hold) = m_folder.makeRecord();
        // The record's folder and the folders above it hold new names too.
        const auto record = m_folder.host(m_folder.recordPath(m_record.Number));
        m_folders = {record, record.parent_path(), record.parent_path().parent_path()};
    } catch (const platform::InOutError& error) {
        return platform::Failure{std::string(platform::NothingInstalled), {error.what()}};
    }
    return {};
}

platform::Result<void> UndoRecorder::keep(const std::vector<staging::PlannedCopy>& copies)
{
    try {
        m_record.Files.clear();
        m_written.clear();
        m_sumOf.clear();
        // Once per source: a run over many cars copies one model to hundreds of names. Should
        // a source change before it is copied, an undo finds the file changed and leaves it.
        std::map<std::filesystem::path, std::size_t> sources;
        m_record.WrittenFolders.clear();
        m_recordFolder = m_folder.openRecord(m_record.Number);
        learnNotedFiles();
        for (const staging::PlannedCopy& copy : copies) {
            UndoEntry entry;
            entry.Path = relativePath(copy.File.Target);
            noteFolder(entry.Path, copy.File.HostTarget.parent_path());
            std::size_t newSum = Known;
            if (copy.Remove) {
                entry.New = std::string(NoFile);
            } else if (copy.Content) {
                entry.New = sha256Of(*copy.Content);
            } else {
                auto source = sources.find(copy.HostSource);
                if (source == sources.end())
                    source = sources.emplace(copy.HostSource, addSource(copy.HostSource)).first;
                newSum = source->second;
            }
            std::size_t oldSum = Known;
            entry.Old = std::string(NoFile);
            if (copy.File.Existed) {
                // Looked at before the kept copy is linked, which changes its change time.
                struct stat before = {};
                const bool looked =
                    !m_known.empty() && ::stat(copy.File.HostTarget.c_str(), &before) == 0;
                const std::size_t i = m_record.Files.size();
                if (const auto kept = keepOne(copy.File.Target, i)) {
                    const auto known =
                        looked ? m_known.find({before.st_dev, before.st_ino}) : m_known.end();
                    // And still the same once linked, but for the change time the link made.
                    struct stat linked = {};
                    if (known != m_known.end() && known->second.Noted.matches(before) &&
                        ::lstat(kept->c_str(), &linked) == 0 &&
                        platform::FileStamp::of(linked).sameContentAs(
                            platform::FileStamp::of(before))) {
                        entry.Old = known->second.Sum;
                        forgetCachedContent(*kept);
                    } else {
                        const std::string name = UndoRecord::keptName(i);
                        oldSum = m_checksums.add(m_recordFolder.get(), name,
                                                 m_folder.recordPath(m_record.Number, name));
                    }
                }
            }
            m_record.Files.push_back(std::move(entry));
            m_sumOf.emplace_back(oldSum, newSum);
        }
        m_checksums.start();
    } catch (const platform::InOutError& error) {
        return platform::Failure{std::string(platform::NothingInstalled), {error.what()}};
    }
    return {};
}

platform::Result<void> UndoRecorder::write()
{
    try {
        const std::vector<std::string> sums = m_checksums.wait();
        for (std::size_t i = 0; i < m_record.Files.size(); ++i) {
            const auto [oldSum, newSum] = m_sumOf[i];
            if (oldSum != Known)
                m_record.Files[i].Old = sums[oldSum];
            if (newSum != Known)
                m_record.Files[i].New = sums[newSum];
        }
        m_record.Date = utcNow();
        const std::string manifest = m_folder.recordPath(m_record.Number, ManifestName);
        m_folder.fileSystem().writeFile(manifest, formatManifest(m_record),
                                        platform::FileSystem::Durability::Deferred);
        m_written.push_back(m_folder.host(manifest));
    } catch (const platform::InOutError& error) {
        return platform::Failure{std::string(platform::NothingInstalled), {error.what()}};
    }
    return {};
}

std::vector<std::filesystem::path> UndoRecorder::filesToFlush() const
{
    std::vector<std::filesystem::path> files = m_written;
    files.insert(files.end(), m_folders.begin(), m_folders.end());
    return files;
}

void UndoRecorder::durable()
{
    // With its manifest on disk the record is no longer taken for an abandoned one, and needs
    // no mark of its making.
    const std::string marker(RecordMarker);
    if (m_hold >= 0) {
        ::unlinkat(m_hold, marker.c_str(), 0);
    } else if (m_record.Number != 0) {
        try {
            ::unlinkat(m_folder.openRecord(m_record.Number).get(), marker.c_str(), 0);
        } catch (const platform::InOutError&) {
            // The mark stays; the record reads as it is.
        }
    }
    releaseHold();
}

void UndoRecorder::noteCommitted(const std::vector<platform::FileStamp>& installed,
                                 const std::timespec& commitStarted) noexcept
{
    if (m_record.Number == 0)
        return;
    try {
        std::map<std::pair<dev_t, ino_t>, platform::FileStamp> byInode;
        for (const platform::FileStamp& file : installed)
            byInode.emplace(std::pair(file.Device, file.Inode), file);
        const platform::FileHandle folder = m_folder.openRecord(m_record.Number);
        const auto describe = [&](const UndoEntry& entry, struct stat& file) {
            // The name the commit renamed the new file to, not what a link there leads to.
            const auto host = m_folder.host(m_folder.gamePath(entry.Path));
            if (::lstat(host.c_str(), &file) != 0 || !platform::trustsChangeTimes(host.c_str()))
                return false;
            const auto put = byInode.find(std::pair(file.st_dev, file.st_ino));
            return put != byInode.end() &&
                   put->second.sameContentAs(platform::FileStamp::of(file)) &&
                   put->second.sameChangeTimeAs(platform::FileStamp::of(file));
        };
        (void)writeNote(folder.get(), m_record, describe, commitStarted);
    } catch (...) {
        // No note: the undo reads instead.
    }
}

void UndoRecorder::abandon()
{
    if (m_record.Number == 0)
        return;
    try {
        m_folder.remove(m_record.Number);
    } catch (const platform::InOutError&) {
        // A record of a run that changed nothing undoes nothing; it may stay.
    }
    m_record.Number = 0;
    releaseHold();
    m_folder.removeEmptyFolders(m_record.CreatedFolders);
}

std::string UndoRecorder::relativePath(const std::string& target) const
{
    const std::string prefix = m_folder.gamePath("");
    if (!target.starts_with(prefix) || target.size() == prefix.size())
        throw platform::InOutError("Cannot record \"" + target +
                                   "\" for undoing: it is not inside the game folder");
    return target.substr(prefix.size());
}

void UndoRecorder::noteFolder(const std::string& entryPath, const std::filesystem::path& hostFolder)
{
    const std::string_view folder = folderOfEntry(entryPath);
    if (m_record.writtenFolderOf(entryPath))
        return;
    // The folder itself, wherever the player's links lead: the undo writes into it alone.
    struct stat entry = {};
    const int error = ::stat(hostFolder.c_str(), &entry) != 0 ? errno
                      : S_ISDIR(entry.st_mode)                ? 0
                                                              : ENOTDIR;
    // A folder that is not there leaves the file unwritable, which the staging says with
    // every other file that cannot be written; without a note, an undo stays inside.
    if (error == ENOENT || error == ENOTDIR)
        return;
    if (error != 0)
        throw platform::InOutError("Cannot record the folder \"" + m_folder.gamePath(folder) +
                                   "\" for undoing: " + platform::errorText(error));
    m_record.WrittenFolders.push_back({std::string(folder),
                                       static_cast<std::uint64_t>(entry.st_dev),
                                       static_cast<std::uint64_t>(entry.st_ino)});
}

void UndoRecorder::learnNotedFiles()
{
    // A re-installation replaces what the last ones wrote; older records rarely still vouch
    // for a file.
    constexpr std::size_t Newest = 4;
    m_known.clear();
    try {
        std::vector<int> numbers = m_folder.numbers();
        std::erase(numbers, m_record.Number);
        const std::size_t first = numbers.size() > Newest ? numbers.size() - Newest : 0;
        for (std::size_t n = numbers.size(); n-- > first;) {
            const platform::FileHandle folder = m_folder.openRecord(numbers[n]);
            const std::optional<UndoNote> note = readNote(folder.get());
            if (!note || note->Written.empty())
                continue;
            const UndoRecord record = m_folder.read(numbers[n]);
            for (const auto& [i, noted] : note->Written) {
                if (i >= record.Files.size() || record.Files[i].New.size() != 64)
                    continue;
                const platform::FileStamp& stamp = noted.Stamp;
                m_known.try_emplace({stamp.Device, stamp.Inode},
                                    KnownFile{noted, record.Files[i].New});
            }
        }
    } catch (const platform::InOutError&) {
        // A record that cannot be read vouches for nothing; its files are read.
    }
}

std::size_t UndoRecorder::addSource(const std::filesystem::path& source)
{
    // The staging follows the package's links to its files, and so does its checksum: the
    // link resolved first, the file itself then opened without following one.
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(source, error);
    if (error)
        real = source;
    const std::string shown = platform::utf8ToCp1252(source.string());
    auto folder = m_sourceFolders.find(real.parent_path());
    if (folder == m_sourceFolders.end()) {
        platform::FileHandle fd(
            ::open(real.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd && errno != ENOENT && errno != ENOTDIR) {
            const int failed = errno;
            throw platform::InOutError("Cannot read file \"" + shown +
                                       "\": " + platform::errorText(failed));
        }
        folder = m_sourceFolders.emplace(real.parent_path(), std::move(fd)).first;
    }
    // A folder that is gone holds no file: the whole path finds none either.
    if (!folder->second)
        return m_checksums.add(AT_FDCWD, real.string(), shown);
    return m_checksums.add(folder->second.get(), real.filename().string(), shown);
}

std::optional<std::filesystem::path> UndoRecorder::keepOne(const std::string& target, std::size_t i)
{
    const std::string kept = m_folder.recordPath(m_record.Number, UndoRecord::keptName(i));
    const auto hostKept = m_folder.host(kept);
    // A folder where the file belongs is no content to keep: the copy over it fails, and says
    // so with every other file that cannot be written.
    const auto hostTarget = m_folder.host(target);
    struct stat entry = {};
    if (::stat(hostTarget.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode))
        return std::nullopt;
    const int error = m_link(hostTarget.c_str(), hostKept.c_str());
    if (error == ENOENT)
        return std::nullopt;
    // No hard links on this file system, or not across it: a copy keeps the content instead.
    if (error != 0) {
        try {
            m_folder.fileSystem().copyFile(target, kept);
        } catch (const platform::InOutError& failure) {
            throw platform::InOutError(
                "Cannot keep the content of \"" + target + "\" in the undo record \"" +
                m_folder.recordPath(m_record.Number) + "\": " + failure.what());
        }
    }
    m_written.push_back(hostKept);
    return hostKept;
}

} // namespace undo
