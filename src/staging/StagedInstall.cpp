// SPDX-License-Identifier: MIT
#include "staging/StagedInstall.h"

#include "platform/ChangeTimes.h"
#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/FileSystem.h"
#include "platform/HostEntry.h"
#include "platform/HostFiles.h"
#include "platform/InOutError.h"
#include "platform/TemporaryName.h"
#include "staging/CommitObserver.h"
#include "staging/InstallProgress.h"
#include "staging/WritebackStarter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace staging {

namespace {

std::string cannotWrite(const std::string& target, int error)
{
    return "Cannot write file \"" + platform::FileSystem::spelled(target) +
           "\": " + platform::errorText(error);
}

std::string hostFolderOf(const std::filesystem::path& file)
{
    return platform::folderOf(file.native());
}

// A copy of the file named in a folder into a new name there; answers 0 or the errno.
int copyInFolder(int folder, const std::string& from, const std::string& to)
{
    const platform::OpenedFile in = platform::openRegularFileAt(folder, from.c_str(), true);
    if (!in)
        return in.Error != 0 ? in.Error : EINVAL;
    platform::FileHandle out(::openat(folder, to.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                      in.Stat.st_mode & 07777));
    if (!out)
        return errno;
    bool readFailed = false;
    int error = platform::copyFileData(in.Fd.get(), out.get(), readFailed);
    if (const int closed = out.close(); error == 0)
        error = closed;
    if (error != 0)
        ::unlinkat(folder, to.c_str(), 0);
    return error;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

StagedInstall::StagedInstall(const InstallPlan& plan, LinkFile link, RenameFile restore)
    : m_plan(plan),
      m_link(link ? std::move(link)
                  : [](const char* existing,
                       const char* name) { return ::link(existing, name) == 0 ? 0 : errno; }),
      m_restore(restore ? std::move(restore) : [](const char* from, const char* to) {
          return ::rename(from, to) == 0 ? 0 : errno;
      })
{
    m_slots.reserve(plan.Copies.size());
    std::map<std::string, std::size_t> folders;
    for (const PlannedCopy& copy : plan.Copies) {
        Slot slot;
        slot.Copy = &copy;
        const auto [known, added] =
            folders.try_emplace(hostFolderOf(copy.File.HostTarget), m_folderPaths.size());
        if (added)
            m_folderPaths.push_back(known->first);
        slot.Folder = known->second;
        m_slots.push_back(std::move(slot));
    }
    m_folders.resize(m_folderPaths.size());
}

int StagedInstall::folderOf(const Slot& slot)
{
    platform::FileHandle& folder = m_folders[slot.Folder];
    if (!folder)
        folder = platform::FileHandle(
            ::open(m_folderPaths[slot.Folder].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.get();
}

std::string StagedInstall::nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> StagedInstall::changedTarget() const
{
    for (const Slot& slot : m_slots) {
        // The files the plan read or replaces; a name that was free is not one of them.
        const PlannedCopy& copy = *slot.Copy;
        if (!copy.Seen || !copy.Seen->Present)
            continue;
        struct stat now = {};
        // Where change times cannot be trusted (a FUSE mount shows the change time the run's
        // own links made only once its cached attributes expire), the other values decide.
        const char* target = copy.File.HostTarget.c_str();
        const bool same = ::stat(target, &now) == 0 &&
                          platform::FileStamp::of(now).sameContentAs(copy.Seen->Stamp) &&
                          (!platform::trustsChangeTimes(target) ||
                           (slot.Changed && sameTime(now.st_ctim, *slot.Changed)));
        if (!same)
            return copy.File.Target;
    }
    return std::nullopt;
}

StagedInstall::~StagedInstall()
{
    discard();
}

std::vector<std::string> StagedInstall::stage(InstallProgress* progress, bool makeDurable)
{
    std::uint64_t total = 0;
    for (const PlannedCopy& copy : m_plan.Copies)
        total += copy.Content ? copy.Content->size() : copy.Size;
    std::uint64_t done = 0;

    // The change time of each target the plan looked at, now that the run's own links to it
    // (the undo record's kept copies) are made; the commit compares it with the file then.
    for (Slot& slot : m_slots) {
        struct stat now = {};
        if (slot.Copy->Seen && slot.Copy->Seen->Present &&
            ::stat(slot.Copy->File.HostTarget.c_str(), &now) == 0 &&
            platform::FileStamp::of(now).sameContentAs(slot.Copy->Seen->Stamp))
            slot.Changed = now.st_ctim;
    }

    // Every file is tried, so that one error names all that cannot be written.
    std::vector<std::string> problems;
    WritebackStarter writeback;
    for (Slot& slot : m_slots) {
        if (slot.Copy->Remove)
            continue;
        if (const int error = stageOne(slot, progress, done, total, &writeback)) {
            // Name what is missing: the package's file, or the game's file that cannot be made.
            const std::string reason =
                slot.SourceReason.empty() ? platform::errorText(error) : slot.SourceReason;
            problems.push_back(slot.SourceFailed
                                   ? "Cannot read file \"" +
                                         platform::FileSystem::spelled(slot.Copy->Source) +
                                         "\": " + reason
                                   : cannotWrite(slot.Copy->File.Target, error));
            if (!slot.Temporary.empty()) {
                ::unlinkat(folderOf(slot), nameOf(slot.Temporary).c_str(), 0);
                slot.Temporary.clear();
            }
        }
    }
    if (!problems.empty() || !makeDurable)
        return problems;

    if (progress)
        progress->flushing();
    return flush();
}

std::vector<std::string> StagedInstall::flush(const std::vector<std::filesystem::path>& alsoDurable)
{
    if (const int error = flushAll(alsoDurable))
        return {"Cannot write the installed files to disk: " + platform::errorText(error)};
    return {};
}

int StagedInstall::stageOne(Slot& slot, InstallProgress* progress, std::uint64_t& done,
                            std::uint64_t total, WritebackStarter* writeback)
{
    const PlannedCopy& copy = *slot.Copy;
    struct stat existing = {};
    bool keepMode = false;
    if (::stat(copy.File.HostTarget.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return EISDIR;
        keepMode = S_ISREG(existing.st_mode);
    }

    platform::FileHandle in;
    if (!copy.Content) {
        // Only a regular file is read, never waiting on it: one swapped for a named pipe
        // since the plan would block the run for ever.
        platform::OpenedFile source = platform::openRegularFile(copy.HostSource);
        if (!source) {
            slot.SourceFailed = true;
            if (source.Error != 0)
                return source.Error;
            slot.SourceReason = source.Kind == platform::EntryKind::Folder
                                    ? platform::errorText(EISDIR)
                                    : source.reason();
            return EINVAL;
        }
        in = std::move(source.Fd);
    }
    const int folder = folderOf(slot);
    if (folder < 0)
        return errno;
    platform::FileHandle out;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        slot.Temporary = platform::temporaryName(m_folderPaths[slot.Folder], ".tmp");
        // 0666 lets the umask decide, as for any newly made file.
        out = platform::FileHandle(::openat(folder, nameOf(slot.Temporary).c_str(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                            0666));
        if (!out && errno != EEXIST)
            break;
    }
    if (!out) {
        const int error = errno;
        slot.Temporary.clear();
        return error;
    }

    int error = 0;
    if (keepMode && ::fchmod(out.get(), existing.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && copy.Content) {
        error = platform::writeAll(out.get(), *copy.Content);
        done += copy.Content->size();
        if (error == 0 && progress)
            progress->copying(copy.File.Target, done, total);
    } else if (error == 0) {
        // A read that fails sets SourceFailed: the error is the package file's.
        error = platform::copyFileData(in.get(), out.get(), slot.SourceFailed,
                                       [&](std::uint64_t moved) {
                                           done += moved;
                                           if (progress)
                                               progress->copying(copy.File.Target, done, total);
                                       });
    }
    // Start writing back now, while the next file is copied; the wait comes once for all.
    if (error == 0 && writeback) {
        // Close-on-exec like every descriptor of the run: no program started meanwhile may
        // hold a staged file open.
        if (const int duplicate = ::fcntl(out.get(), F_DUPFD_CLOEXEC, 0); duplicate >= 0)
            writeback->add(duplicate);
    }
    if (const int closed = out.close(); error == 0)
        error = closed;
    return error;
}

int StagedInstall::flushAll(const std::vector<std::filesystem::path>& alsoDurable)
{
    // One syncfs per file system waits for everything at once, names in folders included;
    // where it fails, each file and the folder that holds its name are flushed on their own.
    std::vector<std::string> files;
    for (const Slot& slot : m_slots) {
        if (!slot.Copy->Remove)
            files.push_back(slot.Temporary);
    }
    const std::size_t staged = files.size();
    for (const auto& file : alsoDurable)
        files.push_back(file.native());

    std::map<dev_t, std::vector<std::size_t>> byDevice;
    for (std::size_t i = 0; i < files.size(); ++i) {
        struct stat file = {};
        if (::stat(files[i].c_str(), &file) != 0)
            return errno;
        byDevice[file.st_dev].push_back(i);
    }
    for (const auto& [device, members] : byDevice) {
        const platform::FileHandle folder(::open(hostFolderOf(files[members.front()]).c_str(),
                                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder && ::syncfs(folder.get()) == 0)
            continue;
        std::set<std::string> folders;
        for (const std::size_t i : members) {
            // The run's own files and folders; opened so that nothing put in their place since
            // could make the open wait.
            const platform::FileHandle fd(
                ::open(files[i].c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
            if (!fd)
                return errno;
            if (::fsync(fd.get()) != 0)
                return errno;
            // A staged file's name becomes durable with its rename at the commit.
            if (i >= staged)
                folders.insert(hostFolderOf(files[i]));
        }
        for (const std::string& name : folders) {
            if (const int error = platform::flushFolder(name))
                return error;
        }
    }
    return 0;
}

void StagedInstall::commit(CommitObserver* observer)
{
    if (observer) {
        std::vector<StagedFile> files;
        files.reserve(m_slots.size());
        for (const Slot& slot : m_slots)
            files.push_back({slot.Copy->File, slot.Temporary,
                             slot.Copy->Remove ? std::filesystem::path() : slot.Copy->HostSource});
        observer->beforeCommit(files);
    }

    // The last look before the first rename: a file another program wrote since the plan
    // read it would be lost under the new one, its kept copy no longer the file replaced.
    if (const auto changed = changedTarget()) {
        m_commitProblems = {"Another program changed \"" + platform::FileSystem::spelled(*changed) +
                            "\" while the installation ran. Try again."};
        throw platform::InOutError(m_commitProblems.front() + "\nNo game file was changed.");
    }

    noteInstalledFiles();
    for (Slot& slot : m_slots) {
        const WrittenFile& file = slot.Copy->File;
        const char* target = file.HostTarget.c_str();
        const int folder = folderOf(slot);
        if (folder < 0)
            failCommit(file, errno);
        const std::string targetName = nameOf(file.HostTarget.native());
        bool keptByRename = false;
        if (file.Existed) {
            // A second name for the old content, made just before it is replaced, so a later
            // failure can put it back in one rename.
            slot.Kept = platform::temporaryName(m_folderPaths[slot.Folder], ".old");
            int error = m_link(target, slot.Kept.c_str());
            // A name that a run killed earlier left, under the same process id as this one's.
            for (int attempt = 1; error == EEXIST && attempt < 100; ++attempt) {
                slot.Kept = platform::temporaryName(m_folderPaths[slot.Folder], ".old");
                error = m_link(target, slot.Kept.c_str());
            }
            if (error != 0) {
                // No hard links here (FAT, some network shares). A removal steps the old file
                // aside, which is the removal itself. A replacement keeps a copy instead, so
                // that the new file still replaces the old one in a single rename: with the
                // old file stepped aside, a run killed before the new one took its place would
                // leave the game without the file.
                int copyError = 0;
                const std::string keptName = nameOf(slot.Kept);
                if (error == ENOENT) {
                    slot.Kept.clear();
                } else if (slot.Copy->Remove &&
                           ::renameat(folder, targetName.c_str(), folder, keptName.c_str()) == 0) {
                    keptByRename = true;
                } else if (!slot.Copy->Remove &&
                           (copyError = copyInFolder(folder, targetName, keptName)) == 0) {
                    // Kept by the copy.
                } else {
                    const int failure = slot.Copy->Remove ? errno : copyError;
                    ::unlinkat(folder, keptName.c_str(), 0);
                    slot.Kept.clear();
                    failCommit(file, failure != 0 ? failure : error);
                }
            }
        }
        if (slot.Copy->Remove) {
            // The kept name holds the file now; only a second link needs taking away.
            if (!keptByRename && !slot.Kept.empty() &&
                ::unlinkat(folder, targetName.c_str(), 0) != 0)
                failCommit(file, errno);
            slot.Committed = !slot.Kept.empty();
            continue;
        }
        if (::renameat(folder, nameOf(slot.Temporary).c_str(), folder, targetName.c_str()) != 0) {
            const int error = errno;
            // The old file stepped aside already: it goes back with the others.
            slot.Committed = keptByRename;
            failCommit(file, error);
        }
        // The rename stamps the file's change time; from here on any change shows.
        struct stat placed = {};
        if (slot.Installed &&
            ::fstatat(folder, targetName.c_str(), &placed, AT_SYMLINK_NOFOLLOW) == 0 &&
            platform::FileStamp::of(placed).sameContentAs(*slot.Installed))
            slot.Installed->Changed = placed.st_ctim;
        else
            slot.Installed.reset();
        slot.Temporary.clear();
        slot.Committed = true;
    }

    // Every file is in place; a folder whose names do not reach the disk is told to the caller,
    // who decides what that leaves undone.
    for (const platform::FileHandle& folder : m_folders) {
        if (folder && ::fsync(folder.get()) != 0 && m_flushError == 0)
            m_flushError = errno;
    }
    dropKeptFiles();
}

void StagedInstall::noteInstalledFiles()
{
    using platform::nanosecondsOf;
    std::int64_t newest = 0;
    for (Slot& slot : m_slots) {
        const int folder = slot.Copy->Remove ? -1 : folderOf(slot);
        struct stat staged = {};
        if (folder >= 0 &&
            ::fstatat(folder, nameOf(slot.Temporary).c_str(), &staged, AT_SYMLINK_NOFOLLOW) == 0) {
            slot.Installed = platform::FileStamp::of(staged);
            newest = std::max(newest, nanosecondsOf(staged.st_mtim));
        }
    }
    // The renames begin in a later tick of the clock that stamps files than the last write of
    // a new file: whatever another program writes into one of them after the commit then
    // always shows in its modification time. A wait only where the last file was staged in
    // the current tick, and never longer than two ticks.
    timespec tick = {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0 || tick.tv_sec > 0)
        tick = {0, 10'000'000};
    const timespec step = {0, std::max(tick.tv_nsec / 4, 100'000L)};
    for (int waited = 0;; ++waited) {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &m_commitStarted);
        if (nanosecondsOf(m_commitStarted) > newest || waited * step.tv_nsec > 2 * tick.tv_nsec)
            break;
        ::nanosleep(&step, nullptr);
    }
}

std::vector<platform::FileStamp> StagedInstall::installedFiles() const
{
    std::vector<platform::FileStamp> files;
    for (const Slot& slot : m_slots) {
        if (slot.Committed && slot.Installed)
            files.push_back(*slot.Installed);
    }
    return files;
}

void StagedInstall::dropKeptFiles()
{
    for (Slot& slot : m_slots) {
        if (!slot.Kept.empty())
            ::unlinkat(folderOf(slot), nameOf(slot.Kept).c_str(), 0);
        slot.Kept.clear();
    }
}

void StagedInstall::failCommit(const WrittenFile& file, int error)
{
    m_commitProblems = {cannotWrite(file.Target, error)};
    const std::vector<std::string> stuck = rollBack();
    m_putBack = stuck.empty();
    m_commitProblems.insert(m_commitProblems.end(), stuck.begin(), stuck.end());
    std::string text = m_commitProblems.front();
    if (stuck.empty()) {
        text += "\nNo game file was changed.";
    } else {
        text += "\nThese files could not be put back:";
        for (const std::string& line : stuck)
            text += "\n" + line;
    }
    throw platform::InOutError(text);
}

std::vector<std::string> StagedInstall::rollBack()
{
    std::vector<std::string> stuck;
    for (auto slot = m_slots.rbegin(); slot != m_slots.rend(); ++slot) {
        if (!slot->Committed)
            continue;
        const std::string& target = slot->Copy->File.Target;
        const char* host = slot->Copy->File.HostTarget.c_str();
        if (!slot->Kept.empty()) {
            // Should this fail, the slot stays committed, so the kept file is not removed.
            if (const int error = m_restore(slot->Kept.c_str(), host); error == 0) {
                slot->Kept.clear();
                slot->Committed = false;
            } else {
                stuck.push_back("Cannot put back file \"" + platform::FileSystem::spelled(target) +
                                "\": " + platform::errorText(error));
            }
        } else if (::unlinkat(folderOf(*slot), nameOf(slot->Copy->File.HostTarget.native()).c_str(),
                              0) == 0 ||
                   errno == ENOENT) {
            slot->Committed = false;
        } else {
            stuck.push_back("Cannot take away file \"" + platform::FileSystem::spelled(target) +
                            "\": " + platform::errorText(errno));
        }
    }
    return stuck;
}

void StagedInstall::discard()
{
    for (Slot& slot : m_slots) {
        if (!slot.Temporary.empty())
            ::unlinkat(folderOf(slot), nameOf(slot.Temporary).c_str(), 0);
        slot.Temporary.clear();
        // A kept name of a file that was put back, or never replaced, is a spare link; one
        // whose restore failed holds the only old content and stays.
        if (!slot.Kept.empty() && !slot.Committed)
            ::unlinkat(folderOf(slot), nameOf(slot.Kept).c_str(), 0);
    }
}

} // namespace staging
