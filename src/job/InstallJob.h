// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/Catalogue.h"
#include "install/InstallInput.h"
#include "platform/FileStamp.h"
#include "platform/Result.h"
#include "records/Bookkeeping.h"
#include "records/CarListRow.h"
#include "staging/StagedInstall.h"
#include "staging/WrittenFile.h"
#include "undo/UndoRecorder.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace staging {
class CommitObserver;
class InstallProgress;
} // namespace staging

namespace platform {
class FileSystem;
}

namespace job {

/// Everything an installation with its bookkeeping reads, as plain values.
struct InstallJobInput
{
    install::InstallInput Install;
    /// The game folder does not exist yet: it is made, with its models and maps folders, and
    /// the car gets its files but no records there.
    bool CreateGameFolder = false;
    /// The package's car name as its caption shows it.
    std::string ModCarName;
    /// Records every car of Cars (the selected rows of the multiple selection); otherwise
    /// the one car of the car combo box, whatever row it is. No car: nothing is recorded.
    bool MultipleMode = false;
    /// Catalogue index and display name as the car lists show them.
    std::vector<records::ReplacedCar> Cars;
    /// The catalogue lookup as the window holds it; multiple mode leaves it on its last row.
    catalogue::CatalogLookup Lookup;
    /// The texture list before the run; the run's texture names are added to it, and each
    /// replaced car's texture list file gets the whole of it.
    std::vector<std::string> TextureList;
    /// The car list file as start-up read it (and told of it, when it was damaged or held no
    /// car list): when the run reads the same file, unchanged, its notice is not told again.
    std::optional<platform::FileStamp> CarListShown;
};

/// What a run that succeeded leaves.
struct InstallJobOutcome
{
    /// Every game file written, in the order of the run, the records included.
    std::vector<staging::WrittenFile> Written;
    /// The run's own texture names, one per texture line.
    std::vector<std::string> TextureList;
    /// The car list as the run committed it; none when nothing was recorded.
    std::optional<std::vector<records::CarListRow>> CarList;
    /// For the "I/O Error" box: the car list file was damaged or held no car list, and was
    /// read as far as it could be; none when start-up told of the same file already.
    std::optional<std::string> CarListNotice;
    catalogue::CatalogLookup Lookup;
    /// The undo record's number.
    int UndoRecord = 0;
};

/// What a run would do, worked out from the game folder as it is now.
struct InstallJobPlan
{
    /// The folders the run ensures (the game folder first when it is to be made) and every file
    /// it writes, the records' files included, in the run's order.
    staging::InstallPlan Files;
    /// The car list as the game folder holds it now, and as the run leaves it; none when
    /// nothing is recorded.
    std::optional<std::vector<records::CarListRow>> CarListBefore;
    std::optional<std::vector<records::CarListRow>> CarList;
    /// See InstallJobOutcome::CarListNotice.
    std::optional<std::string> CarListNotice;
    /// The catalogue indexes whose texture list file the run writes, in order, and the lines
    /// each of them gets.
    std::vector<int> TextureLists;
    std::vector<std::string> TextureListLines;
    /// The lookup as the run leaves it.
    catalogue::CatalogLookup Lookup;
    /// The folders the undo record lives in, outermost first (made when not there).
    std::vector<std::string> RecordFolders;
    /// What the undo record keeps of the files the run replaces: how many, and their bytes as
    /// the plan found them.
    std::size_t KeptFiles = 0;
    std::uint64_t KeptBytes = 0;
};

/// Plans the installation and checks everything the run checks before it copies: the names,
/// the targets, the car list and the records. Reads only: it takes no lock, makes no folder,
/// and leaves what killed runs left behind. A run plans the same way under its lock.
platform::Result<InstallJobPlan> planInstallJob(const platform::FileSystem& fileSystem,
                                                const InstallJobInput& input);

/// Points at which tests step into a run, as a file system that misbehaves would.
struct InstallJobSeams
{
    /// Makes the hard links of the undo record's kept files.
    undo::UndoRecorder::LinkFile RecordLink;
    /// Makes the second names the commit keeps of replaced files.
    staging::StagedInstall::LinkFile CommitLink;
    /// Puts a replaced file back when the commit is rolled back.
    staging::StagedInstall::RenameFile Restore;
    /// Told when every file is staged and the record is on disk, just before the first rename.
    staging::CommitObserver* BeforeCommit = nullptr;
    /// Told of the moments "record" (the record is written), "swap" (the first game file is
    /// about to be replaced) and "end".
    std::function<void(std::string_view)> Phase;
};

/// The whole installation as one act: the game files, the car list, the texture lists and
/// the undo record, under one lock on the game folder. What a killed run left is cleared first
/// (see staging::removeLeftovers); everything is planned and checked, then noted in the run's
/// journal, staged beside its target, made durable in one flush with the complete undo
/// record, checked once more against changes by other programs, and swapped in; a run that
/// fails changes nothing, or, where even putting back fails, leaves its undo record to put the
/// game back with.
class InstallJob final
{
public:
    /// The file system is the job's own for the run: its name cache and drive letters are
    /// not shared with another thread.
    explicit InstallJob(platform::FileSystem& fileSystem, InstallJobSeams seams = {});

    /// Runs on the calling thread; progress is told on it too.
    platform::Result<InstallJobOutcome> run(const InstallJobInput& input,
                                            staging::InstallProgress* progress = nullptr);

private:
    platform::FileSystem& m_fs;
    InstallJobSeams m_seams;
};

} // namespace job
