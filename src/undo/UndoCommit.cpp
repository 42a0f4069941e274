// SPDX-License-Identifier: MIT
#include "undo/UndoCommit.h"

#include "platform/Cp1252.h"
#include "platform/FileHandle.h"
#include "platform/FileSystem.h"
#include "platform/HostEntry.h"
#include "platform/HostFiles.h"
#include "platform/InOutError.h"
#include "platform/TemporaryName.h"
#include "staging/InstallProgress.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace undo {

namespace {

// A hidden work name of this process, as the clean-up of killed runs knows them; only the name,
// for use in an opened folder.
std::string workName(std::string_view suffix)
{
    const std::string path = platform::temporaryName("", suffix);
    return path.substr(path.rfind('/') + 1);
}

int systemLink(int fromFolder, const char* from, int toFolder, const char* to)
{
    // The kept copy itself, never what a link in its place would lead to.
    return ::linkat(fromFolder, from, toFolder, to, 0) == 0 ? 0 : errno;
}

// Where a hard link cannot be made but a copy can: across file systems, or on one without
// hard links.
bool copyInstead(int error)
{
    return error == EXDEV || error == EPERM || error == EMLINK || error == ENOTSUP ||
           error == EOPNOTSUPP || error == ENOSYS;
}

// Copies a regular file of one opened folder into a new file of another, with its mode.
int copyBetween(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
    const platform::OpenedFile in = platform::openRegularFileAt(fromFolder, from.c_str(), false);
    if (!in)
        return in.Error != 0 ? in.Error : EINVAL;
    platform::FileHandle out(
        ::openat(toFolder, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!out)
        return errno;
    bool readFailed = false;
    int error = ::fchmod(out.get(), in.Stat.st_mode & 07777) == 0 ? 0 : errno;
    if (error == 0)
        error = platform::copyFileData(in.Fd.get(), out.get(), readFailed);
    if (const int closed = out.close(); error == 0)
        error = closed;
    if (error != 0)
        ::unlinkat(toFolder, to.c_str(), 0);
    return error;
}

std::string cannotPutBack(const std::string& target, int error)
{
    return "Cannot put back file \"" + platform::FileSystem::spelled(target) +
           "\": " + platform::errorText(error);
}

} // namespace

UndoCommit::UndoCommit(std::vector<UndoStep> steps, LinkFile link, RenameFile rename)
    : m_link(link ? std::move(link) : systemLink),
      m_rename(rename ? std::move(rename) : [](int folder, const char* from, const char* to) {
          return ::renameat(folder, from, folder, to) == 0 ? 0 : errno;
      })
{
    m_slots.reserve(steps.size());
    for (UndoStep& step : steps)
        m_slots.push_back({std::move(step), {}, {}, false, false});
}

UndoCommit::~UndoCommit()
{
    for (Slot& slot : m_slots) {
        if (!slot.Staged.empty())
            ::unlinkat(slot.Step.FolderFd, slot.Staged.c_str(), 0);
        // An aside name of a file that was put back, or never replaced, is a spare link; one
        // whose restore failed holds the only copy and stays.
        if (!slot.Aside.empty() && !slot.Committed)
            ::unlinkat(slot.Step.FolderFd, slot.Aside.c_str(), 0);
    }
}

int UndoCommit::stageOne(Slot& slot)
{
    const UndoStep& step = slot.Step;
    int error = EEXIST;
    // A name that a run killed earlier left, under the same process id as this one's.
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        slot.Staged = workName(".tmp");
        error =
            m_link(step.KeptFolderFd, step.KeptName.c_str(), step.FolderFd, slot.Staged.c_str());
        if (error != 0 && copyInstead(error)) {
            error = copyBetween(step.KeptFolderFd, step.KeptName, step.FolderFd, slot.Staged);
            slot.Copied = error == 0;
        }
    }
    if (error != 0)
        slot.Staged.clear();
    return error;
}

std::vector<std::string> UndoCommit::stage(staging::InstallProgress* progress)
{
    std::uint64_t total = 0;
    for (const Slot& slot : m_slots)
        total += slot.Step.Remove ? 0 : slot.Step.Size;
    std::uint64_t done = 0;
    // Every file is tried, so that one error names all that cannot be put back.
    std::vector<std::string> problems;
    for (Slot& slot : m_slots) {
        if (slot.Step.Remove)
            continue;
        if (const int error = stageOne(slot))
            problems.push_back(cannotPutBack(slot.Step.Target, error));
        done += slot.Step.Size;
        if (progress)
            progress->copying(slot.Step.Target, done, total);
    }
    if (!problems.empty())
        return problems;

    // A linked file is the kept copy, on disk since its installation; only copies need a wait,
    // once per file system, or each file on its own where that fails.
    std::map<dev_t, std::vector<const Slot*>> copies;
    for (const Slot& slot : m_slots) {
        struct stat folder = {};
        if (slot.Copied && ::fstat(slot.Step.FolderFd, &folder) == 0)
            copies[folder.st_dev].push_back(&slot);
    }
    if (!copies.empty() && progress)
        progress->flushing();
    for (const auto& [device, slots] : copies) {
        if (::syncfs(slots.front()->Step.FolderFd) == 0)
            continue;
        for (const Slot* slot : slots) {
            const platform::FileHandle fd(::openat(slot->Step.FolderFd, slot->Staged.c_str(),
                                                   O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
            if (!fd || ::fsync(fd.get()) != 0)
                return {"Cannot write the files put back to disk: " + platform::errorText(errno)};
        }
    }
    return {};
}

int UndoCommit::setAside(Slot& slot)
{
    const UndoStep& step = slot.Step;
    if (!step.Exists)
        return 0;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        slot.Aside = workName(".old");
        // The entry itself, a link the player put there included.
        error =
            ::linkat(step.FolderFd, step.Name.c_str(), step.FolderFd, slot.Aside.c_str(), 0) == 0
                ? 0
                : errno;
    }
    if (error == 0 || error == ENOENT) {
        if (error == ENOENT)
            slot.Aside.clear();
        return 0;
    }
    // No hard links here. A removal steps the file aside, which is the removal itself; a
    // replacement keeps a copy, so that the old content still goes in a single rename.
    int failure = 0;
    if (step.Remove) {
        if (::renameat(step.FolderFd, step.Name.c_str(), step.FolderFd, slot.Aside.c_str()) == 0) {
            slot.Committed = true;
            return 0;
        }
        failure = errno;
    } else if ((failure = copyBetween(step.FolderFd, step.Name, step.FolderFd, slot.Aside)) == 0) {
        return 0;
    }
    slot.Aside.clear();
    return failure != 0 ? failure : error;
}

void UndoCommit::commit()
{
    for (Slot& slot : m_slots) {
        const UndoStep& step = slot.Step;
        if (const int error = setAside(slot))
            failCommit(slot, error);
        if (step.Remove) {
            if (!slot.Committed && !slot.Aside.empty() &&
                ::unlinkat(step.FolderFd, step.Name.c_str(), 0) != 0)
                failCommit(slot, errno);
            slot.Committed = !slot.Aside.empty();
            continue;
        }
        if (const int error = m_rename(step.FolderFd, slot.Staged.c_str(), step.Name.c_str()))
            failCommit(slot, error);
        slot.Staged.clear();
        slot.Committed = true;
    }

    // Every file is in place; each folder's new names are made durable once.
    std::set<int> folders;
    for (const Slot& slot : m_slots)
        folders.insert(slot.Step.FolderFd);
    for (const int folder : folders) {
        if (::fsync(folder) != 0 && m_flushError == 0)
            m_flushError = errno;
    }
    for (Slot& slot : m_slots) {
        if (!slot.Aside.empty())
            ::unlinkat(slot.Step.FolderFd, slot.Aside.c_str(), 0);
        slot.Aside.clear();
    }
}

void UndoCommit::failCommit(const Slot& slot, int error)
{
    std::string text = cannotPutBack(slot.Step.Target, error);
    const std::vector<std::string> stuck = rollBack();
    if (!stuck.empty()) {
        text += "\nThese files could not be put back as they were:";
        for (const std::string& line : stuck)
            text += "\n" + line;
    }
    m_putBack = stuck.empty();
    throw platform::InOutError(text);
}

std::vector<std::string> UndoCommit::rollBack()
{
    std::vector<std::string> stuck;
    for (auto slot = m_slots.rbegin(); slot != m_slots.rend(); ++slot) {
        if (!slot->Committed)
            continue;
        const UndoStep& step = slot->Step;
        if (!slot->Aside.empty()) {
            // Should this fail, the slot stays committed, so its aside name is kept.
            if (::renameat(step.FolderFd, slot->Aside.c_str(), step.FolderFd, step.Name.c_str()) ==
                0) {
                slot->Aside.clear();
                slot->Committed = false;
            } else {
                stuck.push_back(cannotPutBack(step.Target, errno));
            }
        } else if (::unlinkat(step.FolderFd, step.Name.c_str(), 0) == 0 || errno == ENOENT) {
            slot->Committed = false;
        } else {
            stuck.push_back("Cannot take away file \"" +
                            platform::FileSystem::spelled(step.Target) +
                            "\": " + platform::errorText(errno));
        }
    }
    return stuck;
}

} // namespace undo
