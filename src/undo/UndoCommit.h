// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace staging {
class InstallProgress;
}

namespace undo {

/// One file an undo puts back or takes away, named in a folder the undo has opened.
struct UndoStep
{
    /// The target's folder (shared by the steps of one folder; the caller keeps it open) and
    /// the target's name in it.
    int FolderFd = -1;
    std::string Name;
    /// The target as a wizard path, for messages.
    std::string Target;
    /// A file is there now: it is replaced or removed, and put back should the undo fail.
    bool Exists = false;
    /// The file is taken away instead of put back.
    bool Remove = false;
    /// The kept previous content: the record's folder, opened, and the name in it.
    int KeptFolderFd = -1;
    std::string KeptName;
    std::uint64_t Size = 0;
};

/// The commit of an undo, all or nothing: each previous content is put beside its target
/// under a hidden name by a hard link to the record's kept copy (no data is written, so no
/// more space is needed than a few folder entries), or by a copy where the two lie on
/// different file systems; then every name is swapped in by a rename, and the files the run
/// created are taken away, by name in their opened folders. The steps may come from several
/// records; each folder is flushed once at the end.
class UndoCommit final
{
public:
    /// Makes a hard link between two opened folders; answers 0 or the errno. Tests put in one
    /// that fails, as across file systems.
    using LinkFile =
        std::function<int(int fromFolder, const char* from, int toFolder, const char* to)>;

    /// Renames a staged file over its target in an opened folder; answers 0 or the errno.
    /// Tests put in one that fails.
    using RenameFile = std::function<int(int folder, const char* from, const char* to)>;

    explicit UndoCommit(std::vector<UndoStep> steps, LinkFile link = {}, RenameFile rename = {});
    ~UndoCommit();
    UndoCommit(const UndoCommit&) = delete;
    UndoCommit& operator=(const UndoCommit&) = delete;

    /// Puts every previous content beside its target and makes the copies among them durable,
    /// in one wait per file system. Returns one line per file that could not be staged; when
    /// any, nothing should be committed (the staged names go with the object).
    std::vector<std::string> stage(staging::InstallProgress* progress);

    /// Swaps the staged files in and takes the removed ones away, in order; when one fails,
    /// puts every file back as it was and throws InOutError saying so (or naming the files that
    /// could not be put back). Then flushes each folder once.
    void commit();

    /// After a commit: 0, or the errno of a folder whose names could not be made durable.
    int flushError() const { return m_flushError; }
    /// After a commit that threw: whether every file holds what it held before again.
    bool putBack() const { return m_putBack; }

private:
    struct Slot
    {
        UndoStep Step;
        std::string Staged;
        // A second name of the file the step replaces or removes, for putting it back.
        std::string Aside;
        bool Copied = false;
        bool Committed = false;
    };

    int stageOne(Slot& slot);
    int setAside(Slot& slot);
    [[noreturn]] void failCommit(const Slot& slot, int error);
    std::vector<std::string> rollBack();

    std::vector<Slot> m_slots;
    LinkFile m_link;
    RenameFile m_rename;
    int m_flushError = 0;
    bool m_putBack = true;
};

} // namespace undo
