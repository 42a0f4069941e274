// SPDX-License-Identifier: MIT
#include "undo/UndoRunner.h"

#include "platform/ChangeTimes.h"
#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/GameTree.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"
#include "platform/JobTexts.h"
#include "platform/TemporaryName.h"
#include "staging/StaleTemporaries.h"
#include "undo/ReadChecksums.h"
#include "undo/Sha256.h"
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

// Undoes a recorded installation by comparing what each file holds now with the record's old and
// new checksums. RecordPlaces opens the targets' folders, CurrentContents finds their present
// content, stepFor() picks what to do with a file, and undo() hands the steps to an UndoCommit,
// removing the record last. changedFiles() plays the same decisions through for several records
// without touching a file, and checkKeptFiles() checks a record's own copies. Files are reached
// through open folder descriptors, so the objects that hold these must outlive the places and
// steps that carry the bare numbers.
std::string throughDescriptor(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// Answers the error instead of throwing it, so that the throw stands at the caller, where the flow
// ends.
platform::InOutError damagedRecord(const UndoRecord& record, const std::string& why)
{
    return platform::InOutError("Undo record " + std::to_string(record.Number) +
                                " is damaged: " + why);
}

// A target as an undo reaches it: its folder opened from the game folder one name at a time,
// and its name there. No folder when the folder is gone.
struct Place
{
    // Borrowed from the RecordPlaces that answered the place, which must live as long as this
    // number is used; -1 when the folder is gone.
    int Folder = -1;
    // The last part of the host path, to be looked up in Folder and not from the working
    // directory.
    std::string Name;
    // The same for every record that names the file.
    std::string Key;
};

// The folders of one record's targets, each opened once.
class RecordPlaces final
{
public:
    // Keeps references to both arguments, so the folder and the record must outlive it.
    RecordPlaces(const UndoFolder& folder, const UndoRecord& record)
        : m_folder(folder), m_record(record)
    {
    }

    // Host names "cars/a/x.bmp" give the parent "cars/a" and the name "x.bmp"; a name without a
    // slash has the parent "", the game folder itself. Throws when the folder is there but may not
    // be used.
    Place place(const UndoEntry& entry)
    {
        const std::string names = m_folder.hostRelative(entry.Path);
        const auto slash = names.rfind('/');
        const std::string parent =
            slash == std::string::npos ? std::string() : names.substr(0, slash);
        Place place;
        place.Name = slash == std::string::npos ? names : names.substr(slash + 1);
        place.Key = names;
        // A folder that is gone is remembered too, as an empty handle: its other files get -1
        // without another look.
        auto known = m_opened.find(parent);
        if (known == m_opened.end())
            known = m_opened.emplace(parent, open(entry, parent)).first;
        place.Folder = known->second ? known->second.get() : -1;
        return place;
    }

    // The folders opened so far, so call it after place() has run for every entry. The descriptors
    // stay owned here; do not close them.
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
    // Answers an empty handle when the folder is gone and throws for every other failure. Which
    // links may be followed, and whether the opened folder is checked afterwards, depends on the
    // record's note of that folder.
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
        // No error yet: the file then counts as missing. That suits an entry whose file the run
        // created, as nothing is left to remove; undo() reports it where content must be put back.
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
        // Both numbers must agree, as an inode is unique only within its device. A failed fstat
        // counts as another folder, which must then lie inside the game folder to be accepted.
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

// files picks the map to search, Kept for the record's copies or Written for the game's files.
// Answers null without a note or for an entry it does not list, which makes the caller read the
// file. The pointer leads into note and must not outlive it.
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
    // The key is the descriptor's number, so a folder must stay open as long as this object is
    // asked: a closed number can be given out again for another folder, which would inherit the
    // answer.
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
    // Looks at one file and answers the slot its content will be found in. Slots count up from 0
    // in the order of the calls, and every call that returns takes one, also for a missing file;
    // undo() relies on this to use an entry's index as its slot. noted is used during the call
    // only, but place.Folder must stay open until read() when the file has to be read.
    std::size_t add(const Place& place, const UndoEntry& entry, const NotedFile* noted,
                    const std::string& target)
    {
        const std::size_t slot = m_contents.size();
        m_contents.emplace_back(NoFile);
        if (place.Folder < 0)
            return slot;
        struct stat file = {};
        // Cleared first because the kind Other has two meanings below: with errno set the look
        // itself failed, with errno still 0 something other than a plain file is there. A leftover
        // value would turn the second into the first.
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
        // A matching note is enough only where the file system shows each write in the change
        // time; elsewhere a changed file could still match, so it is read. When the note holds,
        // the file is as the run left it and entry.New is its checksum.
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
        // Must run after the last add() and before the contents are used: until then a slot
        // waiting for its checksum holds NoFile and would pass for a missing file. Both lists are
        // emptied afterwards, as the indices in m_reads count within one batch of checksums.
        const std::vector<std::string> sums = m_checksums.run();
        for (const auto& [slot, sum] : m_reads)
            m_contents[slot] = sums[sum];
        m_reads.clear();
        m_checksums = {};
    }

    // A reference into the vector: a later add() may move the strings and leave it dangling.
    const std::string& operator[](std::size_t slot) const { return m_contents[slot]; }

private:
    std::vector<std::string> m_contents;
    // Pairs of a slot in m_contents and the index of its checksum in m_checksums; files settled
    // without reading have none.
    std::vector<std::pair<std::size_t, std::size_t>> m_reads;
    ReadChecksums m_checksums;
    TrustedFolders m_trusted;
};

enum class Step
{
    Nothing,
    Restore,
    Remove,
    Changed
};

// What an entry's undo does to a file that holds `current`.
Step stepFor(const UndoEntry& entry, const std::string& current)
{
    if (current == entry.Old)
        return Step::Nothing;
    // Not noted: the run ended while the bookkeeping wrote; what is there is its doing.
    if (entry.New == NotNoted || current == entry.New)
        return entry.Old == NoFile ? Step::Remove : Step::Restore;
    return Step::Changed;
}

// "installation 3", "installations 3 and 2", "installations 4, 3 and 2".
std::string installations(const std::vector<int>& numbers)
{
    std::string text = numbers.size() == 1 ? "installation " : "installations ";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += i + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::string capitalised(std::string text)
{
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// The files that undoing some records touches, each once: where it lies, what it holds now,
// and the entry of the oldest record that names it, whose previous content it gets back.
class UndoSurvey final
{
public:
    struct File
    {
        Place At;
        std::string Current;
        // The record (its place, newest first) and the entry that found the file before them
        // all.
        std::size_t Record = 0;
        std::size_t Entry = 0;
    };

    /// Per record, newest first: what its undo does, and its files changed since.
    struct Walk
    {
        std::vector<UndoOutcome> Outcomes;
        std::vector<std::vector<std::string>> Changed;
    };

    UndoSurvey(const UndoFolder& folder, const std::vector<UndoRecord>& newestFirst)
        : m_records(newestFirst)
    {
        CurrentContents contents;
        std::map<std::string, std::size_t> byKey;
        std::vector<std::size_t> slots;
        for (std::size_t r = 0; r < newestFirst.size(); ++r) {
            const UndoRecord& record = newestFirst[r];
            m_places.push_back(std::make_unique<RecordPlaces>(folder, record));
            m_recordFolders.push_back(folder.openRecord(record.Number));
            const std::optional<UndoNote> note = noteOf(m_recordFolders.back());
            m_fileOf.emplace_back();
            for (std::size_t i = 0; i < record.Files.size(); ++i) {
                const UndoEntry& entry = record.Files[i];
                const Place place = m_places.back()->place(entry);
                const auto [known, fresh] = byKey.try_emplace(place.Key, m_files.size());
                if (fresh) {
                    // Looked at where the newest record that names it has it, and passed by
                    // that record's note.
                    m_files.push_back({place, {}, r, i});
                    slots.push_back(contents.add(place, entry, notedIn(note, &UndoNote::Written, i),
                                                 folder.gamePath(entry.Path)));
                }
                File& file = m_files[known->second];
                if (file.Record != r) {
                    file.Record = r;
                    file.Entry = i;
                }
                m_fileOf.back().push_back(known->second);
            }
        }
        contents.read();
        for (std::size_t k = 0; k < m_files.size(); ++k)
            m_files[k].Current = contents[slots[k]];
        shareFolders();
    }

    const std::vector<File>& files() const { return m_files; }
    const UndoEntry& wanted(const File& file) const
    {
        return m_records[file.Record].Files[file.Entry];
    }
    /// The file holds what the undo would put there: nothing to do, and changed for none.
    bool done(const File& file) const { return file.Current == wanted(file).Old; }
    int recordFolder(std::size_t record) const { return m_recordFolders[record].get(); }

    /// Every folder a target lies in, once.
    std::vector<int> folders() const
    {
        std::set<int> fds;
        for (const File& file : m_files) {
            if (file.At.Folder >= 0)
                fds.insert(file.At.Folder);
        }
        return {fds.begin(), fds.end()};
    }

    /// Each record judged by the files as the undo of the newer ones leaves them; a changed
    /// file counts as put back, as a forced undo does.
    Walk walk() const
    {
        Walk walk;
        walk.Outcomes.resize(m_records.size());
        walk.Changed.resize(m_records.size());
        std::vector<std::string> content;
        for (const File& file : m_files)
            content.push_back(file.Current);
        for (std::size_t r = 0; r < m_records.size(); ++r) {
            UndoOutcome& outcome = walk.Outcomes[r];
            for (std::size_t i = 0; i < m_records[r].Files.size(); ++i) {
                const UndoEntry& entry = m_records[r].Files[i];
                const std::size_t k = m_fileOf[r][i];
                Step step = done(m_files[k]) ? Step::Nothing : stepFor(entry, content[k]);
                content[k] = entry.Old;
                if (step == Step::Changed) {
                    walk.Changed[r].push_back(entry.Path);
                    step = entry.Old == NoFile ? Step::Remove : Step::Restore;
                }
                if (step == Step::Restore)
                    ++outcome.Restored;
                else if (step == Step::Remove)
                    ++outcome.Removed;
                else if (entry.Old != NoFile || entry.New != NoFile)
                    // Counted when the run wrote there, or may have: a run ended in its commit.
                    ++outcome.Unchanged;
            }
        }
        return walk;
    }

private:
    // One descriptor per folder, however many records reach it: each folder is cleared of
    // work files and flushed once.
    void shareFolders()
    {
        std::map<std::pair<dev_t, ino_t>, int> byInode;
        std::map<int, int> shared;
        for (File& file : m_files) {
            if (file.At.Folder < 0)
                continue;
            auto known = shared.find(file.At.Folder);
            if (known == shared.end()) {
                struct stat folder = {};
                int same = file.At.Folder;
                if (::fstat(file.At.Folder, &folder) == 0)
                    same = byInode.try_emplace({folder.st_dev, folder.st_ino}, same).first->second;
                known = shared.emplace(file.At.Folder, same).first;
            }
            file.At.Folder = known->second;
        }
    }

    const std::vector<UndoRecord>& m_records;
    std::vector<std::unique_ptr<RecordPlaces>> m_places;
    std::vector<platform::FileHandle> m_recordFolders;
    std::vector<File> m_files;
    // Per record and entry, its file.
    std::vector<std::vector<std::size_t>> m_fileOf;
};

} // namespace

UndoRunner::UndoRunner(const UndoFolder& folder, UndoCommit::LinkFile link,
                       UndoCommit::RenameFile rename)
    : m_folder(folder), m_link(std::move(link)), m_rename(std::move(rename))
{
}

// Checks that the record's folder holds the previous content its entries promise, and nothing
// foreign. Throws at the first fault and changes nothing. It works in three passes: look at each
// copy, compare the checksums of those that had to be read, then list the folder for names no
// entry accounts for.
void UndoRunner::checkKeptFiles(const UndoRecord& record) const
{
    const platform::FileHandle folder = m_folder.openRecord(record.Number);
    const std::optional<UndoNote> note = noteOf(folder);
    const bool trusted = platform::trustsChangeTimes(folder.get());
    // Collects every name that may be in the folder, for the listing at the end; a new kind of
    // file in records must be added here, or each record that has one reads as damaged.
    std::set<std::string> named{std::string(ManifestName), std::string(RecordMarker),
                                std::string(NoteName)};
    // Read where the note cannot vouch for a kept copy, all at once.
    ReadChecksums reads;
    // Runs beside reads: the checksum sums[k] belongs to entry read[k]. When of four entries only
    // 1 and 3 need reading, read is {1, 3} and sums[1] is entry 3's.
    std::vector<std::size_t> read;
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
        const UndoEntry& entry = record.Files[i];
        // The run created this file, so there is no previous content. Its kept name is not added
        // to named either: a "2.old" beside an entry 1 without old content is reported as a
        // foreign file.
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
        // The note tells the copy unchanged since the run, so its checksum is not worked out
        // again.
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
    // If the folder cannot be listed, the iterator starts at its end and the loop does not run;
    // the check after it keeps that from passing for a folder without foreign files.
    std::error_code error;
    for (const auto& item :
         std::filesystem::directory_iterator(throughDescriptor(folder.get()), error)) {
        const std::string name = item.path().filename().native();
        // Names that temporaryNameOwner() knows are let through: a run or undo that was killed can
        // leave such work files, and they do not make the record damaged.
        if (!named.contains(name) && platform::temporaryNameOwner(name) == 0)
            throw damagedRecord(record, "it holds a file that none of its entries names: \"" +
                                            platform::utf8ToCp1252(name) + "\"");
    }
    if (error)
        throw platform::InOutError("Cannot read the undo record \"" +
                                   m_folder.recordPath(record.Number) +
                                   "\": " + platform::errorText(error.value()));
}

std::vector<ChangedFile> UndoRunner::changedFiles(const std::vector<UndoRecord>& newestFirst) const
{
    const UndoSurvey survey(m_folder, newestFirst);
    const UndoSurvey::Walk walk = survey.walk();
    std::vector<ChangedFile> changed;
    for (std::size_t r = 0; r < newestFirst.size(); ++r) {
        for (const std::string& path : walk.Changed[r])
            changed.push_back({newestFirst[r].Number, path});
    }
    return changed;
}

int UndoRunner::undo(const std::vector<UndoRecord>& newestFirst, bool force,
                     staging::InstallProgress* progress, const Undone& undone) const
{
    const auto nothingUndone = [](const std::vector<std::string>& lines) {
        std::string text(platform::NothingUndone);
        for (const std::string& line : lines)
            text += "\n" + line;
        return UndoFailure(text);
    };
    std::vector<int> numbers;
    for (const UndoRecord& record : newestFirst)
        numbers.push_back(record.Number);
    const bool several = numbers.size() > 1;

    std::optional<UndoSurvey> survey;
    std::optional<UndoSurvey::Walk> walk;
    std::vector<UndoStep> steps;
    try {
        survey.emplace(m_folder, newestFirst);
        walk = survey->walk();
        std::vector<std::string> changed;
        for (std::size_t r = 0; r < newestFirst.size() && !force; ++r) {
            if (walk->Changed[r].empty())
                continue;
            changed.push_back("Files changed since installation " + std::to_string(numbers[r]) +
                              ":");
            changed.insert(changed.end(), walk->Changed[r].begin(), walk->Changed[r].end());
        }
        if (!changed.empty())
            throw nothingUndone(changed);

        std::vector<std::string> problems;
        for (const UndoSurvey::File& file : survey->files()) {
            if (survey->done(file))
                continue;
            const UndoEntry& entry = survey->wanted(file);
            UndoStep step;
            step.FolderFd = file.At.Folder;
            step.Name = file.At.Name;
            step.Target = m_folder.gamePath(entry.Path);
            step.Exists = file.Current != NoFile;
            step.Remove = entry.Old == NoFile;
            if (!step.Remove) {
                step.KeptFolderFd = survey->recordFolder(file.Record);
                step.KeptName = UndoRecord::keptName(file.Entry);
                struct stat kept = {};
                if (::fstatat(step.KeptFolderFd, step.KeptName.c_str(), &kept,
                              AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISREG(kept.st_mode))
                    throw nothingUndone({"The undo record " +
                                         std::to_string(newestFirst[file.Record].Number) +
                                         " lacks the previous content of \"" + entry.Path + "\"."});
                if (file.At.Folder < 0)
                    problems.push_back("Cannot put back file \"" + step.Target +
                                       "\": its folder is gone");
                step.Size = static_cast<std::uint64_t>(kept.st_size);
            }
            steps.push_back(std::move(step));
        }
        if (!problems.empty())
            throw nothingUndone(problems);
    } catch (const platform::InOutError& error) {
        throw nothingUndone({error.what()});
    }

    // Also where nothing is left to do: an undo killed during its commit left its work files.
    // By name in the folders opened, not in whatever their names lead to now.
    for (const int folder : survey->folders())
        staging::removeStaleTemporariesAt(folder);

    const auto tellFrom = [&](std::size_t first) {
        for (std::size_t r = first; undone && r < newestFirst.size(); ++r)
            undone(newestFirst[r], walk->Outcomes[r]);
    };
    {
        UndoCommit commit(std::move(steps), m_link, m_rename);
        if (const auto staged = commit.stage(progress); !staged.empty())
            throw nothingUndone(staged);
        try {
            commit.commit();
        } catch (const platform::InOutError& error) {
            if (commit.putBack())
                throw nothingUndone({error.what()});
            throw UndoFailure("The undo of " + installations(numbers) +
                              " failed and not every file could be put back; the game folder "
                              "is partly changed. " +
                              (several ? "Their undo records are kept: undo them again.\n"
                                       : "Its undo record is kept: undo it again.\n") +
                              error.what());
        }
        // The records go only once what they put back is on disk.
        if (const int error = commit.flushError()) {
            tellFrom(0);
            throw UndoFailure("Every file of " + installations(numbers) +
                              " was put back, but the game folder could not be written to "
                              "disk: " +
                              platform::errorText(error) +
                              (several ? ". Their undo records are kept; undo them again."
                                       : ". Its undo record is kept; undo it again."));
        }
    }

    // Newest first, and none after one that stays: the records left are the oldest, and
    // undoing them again finds every file put back.
    std::vector<int> removed;
    for (std::size_t r = 0; r < newestFirst.size(); ++r) {
        const UndoRecord& record = newestFirst[r];
        if (const int error = m_folder.tryRemove(record.Number)) {
            tellFrom(r);
            const std::vector<int> kept(numbers.begin() + static_cast<std::ptrdiff_t>(r),
                                        numbers.end());
            const bool more = kept.size() > 1;
            std::string text;
            if (!removed.empty())
                text = capitalised(installations(removed)) +
                       (removed.size() == 1 ? " was" : " were") + " undone.\n";
            text += "Every file of " + installations(kept) + " was put back, but " +
                    (more ? "the" : "its") + " undo record \"" +
                    m_folder.recordPath(record.Number) +
                    "\" could not be removed: " + platform::errorText(error) + ". Undo " +
                    (more ? "them" : "it") +
                    " again once that folder can be written to: the undo finds the files put "
                    "back and removes the record" +
                    (more ? "s." : ".");
            throw UndoFailure(text);
        }
        m_folder.removeEmptyFolders(record.CreatedFolders);
        removed.push_back(record.Number);
        if (undone)
            undone(record, walk->Outcomes[r]);
    }
    return static_cast<int>(newestFirst.size());
}

} // namespace undo
