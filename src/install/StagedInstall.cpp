#include "install/StagedInstall.h"

#include "install/CommitObserver.h"
#include "install/InstallProgress.h"
#include "install/TemporaryName.h"
#include "install/WritebackStarter.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace install {

namespace {

// Big enough that the kernel copies at full speed, small enough that the progress moves.
constexpr std::size_t CopyChunk = 8u << 20;

std::string cannotWrite(const std::string& target, int error)
{
    return "Cannot write file \"" + platform::FileSystem::spelled(target) +
           "\": " + platform::errorText(error);
}

std::string folderOf(const std::filesystem::path& file)
{
    return file.parent_path().native();
}

std::string folderOf(const std::string& file)
{
    return folderOf(std::filesystem::path(file));
}

int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// copy_file_range lets the kernel move the bytes, and lets XFS and Btrfs share the blocks;
// where it cannot (another file system, an old kernel) the bytes are read and written. A read
// that fails sets readFailed: the error is the package file's, not the game file's.
template <class Report> int copyBytes(int in, int out, bool& readFailed, Report report)
{
    bool kernelCopy = true;
    std::string buffer;
    for (;;) {
        ssize_t moved = -1;
        if (kernelCopy) {
            moved = ::copy_file_range(in, nullptr, out, nullptr, CopyChunk, 0);
            if (moved < 0 && errno == EINTR)
                continue;
            if (moved <= 0) {
                // Unsupported, 0 from a file system that does not know the size, or an error
                // that does not tell which side it came from: reading and writing on from the
                // current offset settles all three.
                kernelCopy = false;
                continue;
            }
        } else {
            if (buffer.empty())
                buffer.resize(1u << 20);
            moved = ::read(in, buffer.data(), buffer.size());
            if (moved < 0) {
                if (errno == EINTR)
                    continue;
                readFailed = true;
                return errno;
            }
            if (moved == 0)
                return 0;
            if (const int error = writeAll(out, buffer.data(), static_cast<std::size_t>(moved)))
                return error;
        }
        report(static_cast<std::uint64_t>(moved));
    }
}

int flushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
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
    for (const PlannedCopy& copy : plan.Copies)
        m_slots.push_back({&copy, {}, {}, false});
}

StagedInstall::~StagedInstall()
{
    discard();
}

std::vector<std::filesystem::path> StagedInstall::stagedFiles() const
{
    std::vector<std::filesystem::path> files;
    files.reserve(m_slots.size());
    for (const Slot& slot : m_slots)
        files.emplace_back(slot.Temporary);
    return files;
}

std::vector<std::string> StagedInstall::stage(InstallProgress* progress, bool makeDurable)
{
    std::uint64_t total = 0;
    for (const PlannedCopy& copy : m_plan.Copies)
        total += copy.Content ? copy.Content->size() : copy.Size;
    std::uint64_t done = 0;

    // Every file is tried, so that one error names all that cannot be written.
    std::vector<std::string> problems;
    WritebackStarter writeback;
    for (Slot& slot : m_slots) {
        if (slot.Copy->Remove)
            continue;
        if (const int error = stageOne(slot, progress, done, total, &writeback)) {
            // Name what is missing: the package's file, or the game's file that cannot be made.
            problems.push_back(slot.SourceFailed
                                   ? "Cannot read file \"" +
                                         platform::FileSystem::spelled(slot.Copy->Source) +
                                         "\": " + platform::errorText(error)
                                   : cannotWrite(slot.Copy->File.Target, error));
            if (!slot.Temporary.empty()) {
                ::unlink(slot.Temporary.c_str());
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

    const int in = copy.Content ? -1 : ::open(copy.HostSource.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0 && !copy.Content) {
        slot.SourceFailed = true;
        return errno;
    }
    int out = -1;
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        slot.Temporary = temporaryName(folderOf(copy.File.HostTarget), ".tmp");
        // 0666 lets the umask decide, as for any newly made file.
        out = ::open(slot.Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0 && errno != EEXIST)
            break;
    }
    if (out < 0) {
        const int error = errno;
        slot.Temporary.clear();
        if (in >= 0)
            ::close(in);
        return error;
    }

    int error = 0;
    if (keepMode && ::fchmod(out, existing.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && copy.Content) {
        error = writeAll(out, copy.Content->data(), copy.Content->size());
        done += copy.Content->size();
        if (error == 0 && progress)
            progress->copying(copy.File.Target, done, total);
    } else if (error == 0) {
        error = copyBytes(in, out, slot.SourceFailed, [&](std::uint64_t moved) {
            done += moved;
            if (progress)
                progress->copying(copy.File.Target, done, total);
        });
    }
    // Start writing back now, while the next file is copied; the wait comes once for all.
    if (error == 0 && writeback) {
        if (const int copy = ::dup(out); copy >= 0)
            writeback->add(copy);
    }
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (in >= 0)
        ::close(in);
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
        const int folder =
            ::open(folderOf(files[members.front()]).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = folder >= 0 && ::syncfs(folder) == 0;
        if (folder >= 0)
            ::close(folder);
        if (synced)
            continue;
        std::set<std::string> folders;
        for (const std::size_t i : members) {
            const int fd = ::open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return errno;
            const int error = ::fsync(fd) == 0 ? 0 : errno;
            ::close(fd);
            if (error)
                return error;
            // A staged file's name becomes durable with its rename at the commit.
            if (i >= staged)
                folders.insert(folderOf(files[i]));
        }
        for (const std::string& name : folders) {
            if (const int error = flushFolder(name))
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

    for (Slot& slot : m_slots) {
        const WrittenFile& file = slot.Copy->File;
        const char* target = file.HostTarget.c_str();
        bool keptByRename = false;
        if (file.Existed) {
            // A second name for the old content, made just before it is replaced, so a later
            // failure can put it back in one rename.
            slot.Kept = temporaryName(folderOf(file.HostTarget), ".old");
            int error = m_link(target, slot.Kept.c_str());
            // A name that a run killed earlier left, under the same process id as this one's.
            for (int attempt = 1; error == EEXIST && attempt < 100; ++attempt) {
                slot.Kept = temporaryName(folderOf(file.HostTarget), ".old");
                error = m_link(target, slot.Kept.c_str());
            }
            if (error != 0) {
                // No hard links here (FAT, some network shares). A removal steps the old file
                // aside, which is the removal itself. A replacement keeps a copy instead, so
                // that the new file still replaces the old one in a single rename: with the
                // old file stepped aside, a run killed before the new one took its place would
                // leave the game without the file.
                std::error_code copyError;
                if (error == ENOENT) {
                    slot.Kept.clear();
                } else if (slot.Copy->Remove && ::rename(target, slot.Kept.c_str()) == 0) {
                    keptByRename = true;
                } else if (!slot.Copy->Remove &&
                           std::filesystem::copy_file(file.HostTarget, slot.Kept, copyError)) {
                    // Kept by the copy.
                } else {
                    const int failure = slot.Copy->Remove ? errno : copyError.value();
                    ::unlink(slot.Kept.c_str());
                    slot.Kept.clear();
                    failCommit(file, failure != 0 ? failure : error);
                }
            }
        }
        if (slot.Copy->Remove) {
            // The kept name holds the file now; only a second link needs taking away.
            if (!keptByRename && !slot.Kept.empty() && ::unlink(target) != 0)
                failCommit(file, errno);
            slot.Committed = !slot.Kept.empty();
            continue;
        }
        if (::rename(slot.Temporary.c_str(), target) != 0) {
            const int error = errno;
            // The old file stepped aside already: it goes back with the others.
            slot.Committed = keptByRename;
            failCommit(file, error);
        }
        slot.Temporary.clear();
        slot.Committed = true;
    }

    std::set<std::string> folders;
    for (const Slot& slot : m_slots)
        folders.insert(folderOf(slot.Copy->File.HostTarget));
    for (const std::string& folder : folders)
        flushFolder(folder);
    for (Slot& slot : m_slots) {
        if (!slot.Kept.empty())
            ::unlink(slot.Kept.c_str());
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
        } else if (::unlink(host) == 0 || errno == ENOENT) {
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
            ::unlink(slot.Temporary.c_str());
        slot.Temporary.clear();
        // A kept name of a file that was put back, or never replaced, is a spare link; one
        // whose restore failed holds the only old content and stays.
        if (!slot.Kept.empty() && !slot.Committed)
            ::unlink(slot.Kept.c_str());
    }
}

} // namespace install
