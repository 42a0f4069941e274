// SPDX-License-Identifier: MIT
#include "undo/UndoRunner.h"

#include "platform/ChangeTimes.h"
#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/GameTree.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"
#include "platform/TemporaryName.h"
#include "staging/StaleTemporaries.h"
#include "undo/Sha256.h"
#include "undo/ReadChecksums.h"
#include "undo/UndoFolder.h"
#include "undo/UndoNote.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace undo {

namespace {

std::string throughDescriptor(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

platform::InOutError damagedRecord(const UndoRecord& record, const std::string& why)
{
    return platform::InOutError("Undo record " + std::to_string(record.Number) +
                                " is damaged: " + why);
}

// A target as an undo reaches it: its folder opened from the game folder one name at a time,
// and its name there. No folder when the folder is gone.
struct Place
{
    int Folder = -1;
    std::string Name;
    // The same for every record that names the file.
    std::string Key;
};

// The folders of one record's targets, each opened once.
class RecordPlaces final
{
public:
    RecordPlaces(const UndoFolder& folder, const UndoRecord& record)
        : m_folder(folder), m_record(record)
    {
    }

    Place place(const UndoEntry& entry)
    {
        const std::string names = m_folder.hostRelative(entry.Path);
        const auto slash = names.rfind('/');
        const std::string parent =
            slash == std::string::npos ? std::string() : names.substr(0, slash);
        Place place;
        place.Name = slash == std::string::npos ? names : names.substr(slash + 1);
        place.Key = names;
        auto known = m_opened.find(parent);
        if (known == m_opened.end())
            known = m_opened.emplace(parent, open(entry, parent)).first;
        place.Folder = known->second ? known->second.get() : -1;
        return place;
    }

    std::vector<int> folders() const
    {
        std::vector<int> fds;
        for (const auto& [name, fd] : m_opened) {
            if (fd)
                fds.push_back(fd.get());
        }
        return fds;
    }

private:
    platform::FileHandle open(const UndoEntry& entry, const std::string& parent) const
    {
        const std::string folder(folderOfEntry(entry.Path));
        const WrittenFolder* noted = m_record.writtenFolderOf(entry.Path);
        // Noted: wherever the player's links lead, as long as it is the folder the
        // installation wrote into. Not noted (a manifest without folder notes): inside the game
        // folder's real path only.
        platform::FileHandle fd;
        const int error = m_folder.tree().openFolder(
            parent, noted ? platform::GameTree::Links::Anywhere : platform::GameTree::Links::Inside,
            fd);
        if (error == ENOENT || error == ENOTDIR)
            return {};
        if (error == EXDEV)
            throw damagedRecord(m_record,
                                "its file \"" + entry.Path + "\" lies outside the game folder");
        if (error == ELOOP)
            throw damagedRecord(m_record, "the way to its file \"" + entry.Path +
                                              "\" runs through too many links");
        if (error != 0)
            throw platform::InOutError("Cannot open folder \"" + m_folder.gamePath(folder) +
                                       "\": " + platform::errorText(error));
        if (!noted)
            return fd;
        // Another folder inside the game folder is as good as the noted one: the player may
        // have copied the game folder elsewhere, which gives every folder another inode.
        struct stat opened = {};
        const bool same = ::fstat(fd.get(), &opened) == 0 &&
                          static_cast<std::uint64_t>(opened.st_dev) == noted->Device &&
                          static_cast<std::uint64_t>(opened.st_ino) == noted->Inode;
        if (!same && !platform::GameTree::isBeneath(platform::GameTree::realPathOf(fd.get()),
                                                    m_folder.tree().realPath()))
            throw damagedRecord(m_record, "the folder \"" + folder +
                                              "\" lies outside the game folder, and is not the "
                                              "one its installation wrote into");
        return fd;
    }

    const UndoFolder& m_folder;
    const UndoRecord& m_record;
    std::map<std::string, platform::FileHandle> m_opened;
};

// The note of a record, when it has a whole one.
std::optional<UndoNote> noteOf(const platform::FileHandle& recordFolder)
{
    return recordFolder ? readNote(recordFolder.get()) : std::nullopt;
}

const NotedFile* notedIn(const std::optional<UndoNote>& note,
                         const std::map<std::size_t, NotedFile> UndoNote::*files, std::size_t entry)
{
    if (!note)
        return nullptr;
    const auto found = ((*note).*files).find(entry);
    return found == ((*note).*files).end() ? nullptr : &found->second;
}

// Whether a folder's file system shows every write in its files' change times; asked once per
// folder.
class TrustedFolders final
{
public:
    bool trusted(int folder)
    {
        auto known = m_trusted.find(folder);
        if (known == m_trusted.end())
            known = m_trusted.emplace(folder, platform::trustsChangeTimes(folder)).first;
        return known->second;
    }

private:
    std::map<int, bool> m_trusted;
};

// The content the game's files hold now: taken from a record's note where the file is still
// the one noted, read on several threads where not.
class CurrentContents final
{
public:
    std::size_t add(const Place& place, const UndoEntry& entry, const NotedFile* noted,
                    const std::string& target)
    {
        const std::size_t slot = m_contents.size();
        m_contents.emplace_back(NoFile);
        if (place.Folder < 0)
            return slot;
        struct stat file = {};
        errno = 0;
        const platform::EntryKind kind =
            platform::lookAtIn(place.Folder, place.Name.c_str(), false, &file);
        if (kind == platform::EntryKind::Missing)
            return slot;
        if (kind == platform::EntryKind::Other && errno != 0) {
            const int error = errno;
            throw platform::InOutError("Cannot read file \"" + target +
                                       "\": " + platform::errorText(error));
        }
        if (kind != platform::EntryKind::Regular)
            m_contents.back() = NotAFile;
        else if (noted && noted->matches(file) && m_trusted.trusted(place.Folder))
            m_contents.back() = entry.New;
        else
            m_reads.emplace_back(slot, m_checksums.add(place.Folder, place.Name, target));
        return slot;
    }

    /// Reads what the notes could not pass.
    void read()
    {
        const std::vector<std::string> sums = m_checksums.run();
        for (const auto& [slot, sum] : m_reads)
            m_contents[slot] = sums[sum];
        m_reads.clear();
        m_checksums = {};
    }

    const std::string& operator[](std::size_t slot) const { return m_contents[slot]; }

private:
    std::vector<std::string> m_contents;
    std::vector<std::pair<std::size_t, std::size_t>> m_reads;
    ReadChecksums m_checksums;
    TrustedFolders m_trusted;
};

} // namespace

UndoRunner::UndoRunner(const UndoFolder& folder, UndoCommit::LinkFile link,
                       UndoCommit::RenameFile rename)
    : m_folder(folder), m_link(std::move(link)), m_rename(std::move(rename))
{
}

void UndoRunner::checkKeptFiles(const UndoRecord& record) const
{
    const platform::FileHandle folder = m_folder.openRecord(record.Number);
    const std::optional<UndoNote> note = noteOf(folder);
    const bool trusted = platform::trustsChangeTimes(folder.get());
    std::set<std::string> named{std::string(ManifestName), std::string(RecordMarker),
                                std::string(NoteName)};
    // Read where the note cannot vouch for a kept copy, all at once.
    ReadChecksums reads;
    std::vector<std::size_t> read;
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
        const UndoEntry& entry = record.Files[i];
        if (entry.Old == NoFile)
            continue;
        const std::string name = UndoRecord::keptName(i);
        named.insert(name);
        const std::string what = "the kept copy \"" + name + "\" of \"" + entry.Path + "\" ";
        struct stat kept = {};
        const platform::EntryKind kind =
            platform::lookAtIn(folder.get(), name.c_str(), false, &kept);
        if (kind == platform::EntryKind::Missing)
            throw damagedRecord(record, what + "is missing");
        if (kind != platform::EntryKind::Regular)
            throw damagedRecord(record, what + "is not a plain file");
        const NotedFile* noted = notedIn(note, &UndoNote::Kept, i);
        if (noted && trusted && noted->matches(kept))
            continue;
        reads.add(folder.get(), name, m_folder.recordPath(record.Number, name));
        read.push_back(i);
    }
    const std::vector<std::string> sums = reads.run();
    for (std::size_t k = 0; k < read.size(); ++k) {
        const UndoEntry& entry = record.Files[read[k]];
        if (sums[k] != entry.Old)
            throw damagedRecord(record, "the kept copy \"" + UndoRecord::keptName(read[k]) +
                                            "\" of \"" + entry.Path +
                                            "\" does not hold the content it kept");
    }
    std::error_code error;
    for (const auto& item :
         std::filesystem::directory_iterator(throughDescriptor(folder.get()), error)) {
        const std::string name = item.path().filename().native();
        if (!named.contains(name) && platform::temporaryNameOwner(name) == 0)
            throw damagedRecord(record, "it holds a file that none of its entries names: \"" +
                                            platform::utf8ToCp1252(name) + "\"");
    }
    if (error)
        throw platform::InOutError("Cannot read the undo record \"" +
                                   m_folder.recordPath(record.Number) +
                                   "\": " + platform::errorText(error.value()));
}

UndoRunner::Step UndoRunner::stepFor(const UndoEntry& entry, const std::string& current)
{
    if (current == entry.Old)
        return Step::Nothing;
    // Not noted: the run ended while the bookkeeping wrote; what is there is its doing.
    if (entry.New == NotNoted || current == entry.New)
        return entry.Old == NoFile ? Step::Remove : Step::Restore;
    return Step::Changed;
}

std::vector<ChangedFile> UndoRunner::changedFiles(const std::vector<UndoRecord>& newestFirst) const
{
    // What each file holds now, looked at where the newest record names it.
    std::vector<std::unique_ptr<RecordPlaces>> places;
    CurrentContents contents;
    std::map<std::string, std::size_t> now;
    std::vector<std::vector<std::string>> keys;
    for (const UndoRecord& record : newestFirst) {
        places.push_back(std::make_unique<RecordPlaces>(m_folder, record));
        const std::optional<UndoNote> note = noteOf(m_folder.openRecord(record.Number));
        keys.emplace_back();
        for (std::size_t i = 0; i < record.Files.size(); ++i) {
            const UndoEntry& entry = record.Files[i];
            const Place place = places.back()->place(entry);
            if (!now.contains(place.Key))
                now.emplace(place.Key,
                            contents.add(place, entry, notedIn(note, &UndoNote::Written, i),
                                         m_folder.gamePath(entry.Path)));
            keys.back().push_back(place.Key);
        }
    }
    contents.read();

    // The content each file will hold once the newer records are undone.
    std::map<std::string, std::string> after;
    for (const auto& [key, slot] : now)
        after.emplace(key, contents[slot]);
    std::vector<ChangedFile> changed;
    for (std::size_t r = 0; r < newestFirst.size(); ++r) {
        const UndoRecord& record = newestFirst[r];
        for (std::size_t i = 0; i < record.Files.size(); ++i) {
            const UndoEntry& entry = record.Files[i];
            std::string& content = after[keys[r][i]];
            if (stepFor(entry, content) == Step::Changed)
                changed.push_back({record.Number, entry.Path});
            content = entry.Old;
        }
    }
    return changed;
}

UndoOutcome UndoRunner::undo(const UndoRecord& record, bool force,
                             staging::InstallProgress* progress) const
{
    using Left = UndoFailure::Left;
    const std::string nothingUndone = "Nothing of installation " + std::to_string(record.Number) +
                                      " was undone; its files are as they were.";
    UndoOutcome outcome;
    RecordPlaces places(m_folder, record);
    const platform::FileHandle recordFolder = m_folder.openRecord(record.Number);
    const std::optional<UndoNote> note = noteOf(recordFolder);
    std::vector<Place> targets;
    CurrentContents contents;
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
        const UndoEntry& entry = record.Files[i];
        targets.push_back(places.place(entry));
        contents.add(targets.back(), entry, notedIn(note, &UndoNote::Written, i),
                     m_folder.gamePath(entry.Path));
    }
    contents.read();

    std::vector<UndoStep> steps;
    std::vector<std::string> changed;
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
        const UndoEntry& entry = record.Files[i];
        const std::string target = m_folder.gamePath(entry.Path);
        const Place& place = targets[i];
        const std::string& current = contents[i];
        Step step = stepFor(entry, current);
        if (step == Step::Changed) {
            changed.push_back(entry.Path);
            if (!force)
                continue;
            step = entry.Old == NoFile ? Step::Remove : Step::Restore;
        }
        if (step == Step::Nothing) {
            // Counted when the run wrote there, or may have: a run ended in its commit.
            if (entry.Old != NoFile || entry.New != NoFile)
                ++outcome.Unchanged;
            continue;
        }

        UndoStep undoStep;
        undoStep.FolderFd = place.Folder;
        undoStep.Name = place.Name;
        undoStep.Target = target;
        undoStep.Exists = current != NoFile;
        if (step == Step::Remove) {
            undoStep.Remove = true;
            ++outcome.Removed;
        } else {
            undoStep.KeptFolderFd = recordFolder.get();
            undoStep.KeptName = UndoRecord::keptName(i);
            struct stat kept = {};
            if (::fstatat(recordFolder.get(), undoStep.KeptName.c_str(), &kept,
                          AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(kept.st_mode))
                throw UndoFailure(Left::NothingChanged, nothingUndone + "\nThe undo record " +
                                                            std::to_string(record.Number) +
                                                            " lacks the previous content of \"" +
                                                            entry.Path + "\".");
            if (place.Folder < 0)
                problems.push_back("Cannot put back file \"" + target + "\": its folder is gone");
            undoStep.Size = static_cast<std::uint64_t>(kept.st_size);
            ++outcome.Restored;
        }
        steps.push_back(std::move(undoStep));
    }
    if (!changed.empty() && !force) {
        std::string text = nothingUndone + "\nFiles changed since installation " +
                           std::to_string(record.Number) + ":";
        for (const std::string& path : changed)
            text += "\n" + path;
        throw UndoFailure(Left::NothingChanged, text);
    }
    const auto failed = [&nothingUndone](const std::vector<std::string>& lines) {
        std::string text = nothingUndone;
        for (const std::string& line : lines)
            text += "\n" + line;
        return UndoFailure(Left::NothingChanged, text);
    };
    if (!problems.empty())
        throw failed(problems);

    // Also where nothing is left to do: an undo killed during its commit left its work files.
    // Through the descriptors: the folders opened, not whatever their names lead to now.
    for (const int folder : places.folders())
        staging::removeStaleTemporaries(throughDescriptor(folder));

    {
        UndoCommit commit(std::move(steps), m_link, m_rename);
        if (const auto staged = commit.stage(progress); !staged.empty())
            throw failed(staged);
        try {
            commit.commit();
        } catch (const platform::InOutError& error) {
            if (commit.putBack())
                throw failed({error.what()});
            throw UndoFailure(Left::PartlyChanged,
                              "The undo of installation " + std::to_string(record.Number) +
                                  " failed and not every file could be put back; the game folder "
                                  "is partly changed. Its undo record is kept: undo it again.\n" +
                                  error.what());
        }
        // The record goes only once what it put back is on disk.
        if (const int error = commit.flushError())
            throw UndoFailure(Left::FilesPutBack,
                              "Every file of installation " + std::to_string(record.Number) +
                                  " was put back, but the game folder could not be written to "
                                  "disk: " +
                                  platform::errorText(error) +
                                  ". Its undo record is kept; undo it again.",
                              outcome);
    }

    if (const int error = m_folder.tryRemove(record.Number))
        throw UndoFailure(Left::FilesPutBack,
                          "Every file of installation " + std::to_string(record.Number) +
                              " was put back, but its undo record \"" +
                              m_folder.recordPath(record.Number) +
                              "\" could not be removed: " + platform::errorText(error) +
                              ". Undo it again once that folder can be written to: the undo "
                              "finds the files put back and removes the record.",
                          outcome);
    m_folder.removeEmptyFolders(record.CreatedFolders);
    return outcome;
}

} // namespace undo
