// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FileHandle.h"
#include "platform/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class GameTree;
}

namespace staging {

/// The hidden file in the game folder in which a run notes, before it makes or stages
/// anything, what a kill could leave behind: the folders it is about to make, the folders it
/// stages work files in, its undo record. The run removes it when it ends; one that is still
/// there is a killed run's, and the next run clears what it names (see removeLeftovers).
inline constexpr std::string_view JournalName = ".carinstaller-journal";

/// The problem of a journal that cannot be written: the game folder cannot be written into.
std::string journalProblem(const platform::GameTree& game, int error);

class RunJournal final
{
public:
    /// Starts this process's journal in the game folder; call removeLeftovers first. Fails with
    /// the path and the reason when it cannot be written: nothing else has changed then.
    static platform::Result<RunJournal> start(const platform::GameTree& game);

    RunJournal(RunJournal&&) noexcept = default;
    RunJournal& operator=(RunJournal&&) noexcept = default;
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;
    /// Leaves the journal: a run that ends removes it with finish().
    ~RunJournal() = default;

    /// Notes a folder (relative to the game folder, '/' between names) the run is about to
    /// make, a folder it stages work files in, the number of its undo record. Answers 0 or
    /// the errno of a write that failed.
    int madeFolder(std::string_view relative) { return note("made", relative); }
    int stagesIn(std::string_view relative) { return note("stage", relative); }
    int record(int number) { return note("record", std::to_string(number)); }
    /// Writes what was noted so far; answers 0 or the errno.
    int write();

    /// The run has ended, and left nothing of its work behind: the journal goes.
    void finish();

private:
    RunJournal(int gameFd, platform::FileHandle file);
    int note(std::string_view kind, std::string_view value);

    int m_game = -1;
    platform::FileHandle m_file;
    std::string m_pending;
};

/// Clears in a game folder what a killed run left, as its journal names it: its work files
/// (".carinstaller-<pid>-..." of that run) in the folders it staged in, its undo record when
/// that has no manifest, then the folders it made that are empty now, deepest first; then the
/// journal itself. Nothing else is touched: every removal is by name in a folder reached from
/// the game folder one name at a time, links followed by hand only where they stay inside its
/// real path (work files behind a link the player made to another disk are cleared by the next
/// run that stages there, see removeStaleTemporaries), never a link itself followed, and never
/// a folder that holds anything. Call it under the game folder's lock, before anything
/// else of the run or the undo. Answers how many entries it removed.
int removeLeftovers(const platform::GameTree& game);
/// The same for a game folder not opened yet; a folder that cannot be opened has none.
int removeLeftovers(const std::filesystem::path& hostGameFolder);

} // namespace staging
