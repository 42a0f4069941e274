// SPDX-License-Identifier: MIT
#include "job/InstallJob.h"

#include "catalogue/Catalogue.h"
#include "gamefolder/GamePath.h"
#include "install/InstallPlan.h"
#include "job/PlanChecks.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/GameTree.h"
#include "platform/HostEntry.h"
#include "platform/InOutError.h"
#include "platform/JobTexts.h"
#include "platform/TextLines.h"
#include "records/CarList.h"
#include "records/CarListFormat.h"
#include "staging/CommitObserver.h"
#include "staging/GameFolderLock.h"
#include "staging/InstallProgress.h"
#include "staging/Leftovers.h"
#include "staging/StaleTemporaries.h"
#include "undo/UndoFolder.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

namespace job {

namespace {

platform::Failure nothingInstalled(std::vector<std::string> problems)
{
    return {std::string(platform::NothingInstalled), std::move(problems)};
}

// The replaced cars as the history names them; multiple mode passes over make headers and
// separators, which it does not replace.
std::vector<std::string> historyNames(const InstallJobInput& input)
{
    std::vector<std::string> names;
    for (const records::ReplacedCar& car : input.Cars) {
        if (input.MultipleMode && catalogue::rowKind(car.Index) != catalogue::RowKind::Car)
            continue;
        names.push_back(car.DisplayName + " (" + std::to_string(car.Index) + ")");
    }
    return names;
}

// The folders the undo record lives in, outermost first.
std::vector<std::string> recordFolders(const std::string& game)
{
    std::string_view records = undo::RecordsFolder;
    records.remove_suffix(1);
    std::vector<std::string> folders;
    for (std::size_t at = records.find('\\');; at = records.find('\\', at + 1)) {
        folders.push_back(gamefolder::joinGamePath(game, records.substr(0, at)));
        if (at == std::string_view::npos)
            return folders;
    }
}

// Works the whole run out from the game folder as it is, reading only.
class Planner final
{
public:
    Planner(const platform::FileSystem& fs, const InstallJobInput& input)
        : m_fs(fs), m_in(input), m_game(input.Install.GameFolder)
    {
    }

    platform::Result<InstallJobPlan> plan()
    {
        InstallJobPlan planned;
        planned.Files = install::planInstallation(m_fs, m_in.Install);
        if (!planned.Files.Problems.empty())
            return nothingInstalled(std::move(planned.Files.Problems));
        // A run makes the game folder before it plans; a plan of one that is not there yet
        // names it as the first folder to make.
        if (m_in.CreateGameFolder && !m_fs.folderExists(m_game))
            planned.Files.Folders.insert(planned.Files.Folders.begin(), m_game);
        planned.Lookup = m_in.Lookup;
        if (!m_in.CreateGameFolder && !m_in.Cars.empty()) {
            if (auto recorded = planRecords(planned); !recorded)
                return recorded.failure();
        }
        // What staging would meet, and the record's number: the run, the dry run and the
        // check refuse alike.
        std::vector<std::string> problems = stagingProblems(m_fs, planned.Files);
        if (auto number = recordNumberProblem(m_fs, m_game))
            problems.push_back(std::move(*number));
        if (!problems.empty())
            return nothingInstalled(std::move(problems));
        planned.RecordFolders = recordFolders(m_game);
        for (const staging::PlannedCopy& copy : planned.Files.Copies) {
            if (!copy.File.Existed)
                continue;
            ++planned.KeptFiles;
            if (copy.Seen && copy.Seen->Present)
                planned.KeptBytes += static_cast<std::uint64_t>(copy.Seen->Stamp.Size);
        }
        return planned;
    }

private:
    // The car list as it is on disk now (under the run's lock, when a run plans), with this
    // run's rows, and the texture list of every car recorded: each a file of the run, written
    // from memory.
    platform::Result<void> planRecords(InstallJobPlan& planned)
    {
        staging::InstallPlan& plan = planned.Files;
        const std::string carList = gamefolder::joinGamePath(m_game, records::CarListFileName);
        // A named pipe there would never be read to its end, nor its kept copy.
        if (const auto host = m_fs.resolve(carList)) {
            staging::SeenTarget seen;
            if (auto problem = install::lookAtTarget(carList, *host, seen))
                return nothingInstalled({std::move(*problem)});
        }
        records::CarList list;
        try {
            planned.CarListNotice = list.useGameFolder(m_fs, m_game);
        } catch (const platform::InOutError& error) {
            return nothingInstalled({error.what()});
        }
        // Start-up told of this very file already.
        if (planned.CarListNotice && m_in.CarListShown && list.readStamp() &&
            list.readStamp()->sameContentAs(*m_in.CarListShown))
            planned.CarListNotice.reset();
        planned.CarListBefore = list.rows();
        records::BookkeepingPlan booked =
            m_in.MultipleMode
                ? records::planMultipleReplacements(list.rows(), m_in.ModCarName, m_in.Cars,
                                                    planned.Lookup)
                : records::planSingleReplacement(list.rows(), m_in.ModCarName, m_in.Cars.front());

        for (const char* folder : {"carchanger", "carchanger\\cars"}) {
            std::string path = gamefolder::joinGamePath(m_game, folder);
            if (std::find(plan.Folders.begin(), plan.Folders.end(), path) == plan.Folders.end())
                plan.Folders.push_back(std::move(path));
        }
        std::vector<std::string> textures = m_in.TextureList;
        textures.insert(textures.end(), plan.TextureList.begin(), plan.TextureList.end());
        const std::string lines = platform::joinTextLines(textures);

        std::vector<std::string> problems;
        for (const int index : booked.TextureLists)
            addContent(plan, "carchanger\\cars\\" + std::to_string(index) + ".txt", lines,
                       problems);
        // The car list as it stood when it was read: a change after that is another
        // program's, which the commit must not write over.
        staging::SeenTarget read;
        read.Present = list.readStamp().has_value();
        if (read.Present)
            read.Stamp = *list.readStamp();
        try {
            addContent(plan, std::string(records::CarListFileName),
                       records::encodeCarList(booked.Rows), problems, read);
        } catch (const std::length_error& error) {
            problems.push_back("Cannot write file \"" + carList + "\": " + error.what());
        }
        if (!problems.empty())
            return nothingInstalled(std::move(problems));
        planned.CarList = std::move(booked.Rows);
        planned.TextureLists = std::move(booked.TextureLists);
        planned.TextureListLines = std::move(textures);
        return {};
    }

    void addContent(staging::InstallPlan& plan, const std::string& relative, std::string content,
                    std::vector<std::string>& problems,
                    std::optional<staging::SeenTarget> read = std::nullopt) const
    {
        staging::PlannedCopy copy;
        copy.File.Target = gamefolder::joinGamePath(m_game, relative);
        const auto host = m_fs.resolve(copy.File.Target);
        if (!host) {
            problems.push_back(platform::driveNotMapped("Cannot write file", copy.File.Target));
            return;
        }
        staging::SeenTarget seen;
        if (auto problem = install::lookAtTarget(copy.File.Target, *host, seen)) {
            problems.push_back(std::move(*problem));
            return;
        }
        copy.Seen = read ? *read : seen;
        struct stat existing = {};
        if (::lstat(host->c_str(), &existing) == 0) {
            if (S_ISDIR(existing.st_mode)) {
                problems.push_back("Cannot write file \"" + copy.File.Target +
                                   "\": " + platform::errorText(EISDIR));
                return;
            }
            copy.File.Existed = true;
        }
        copy.File.HostTarget = *host;
        copy.Size = content.size();
        copy.Content = std::move(content);
        plan.Copies.push_back(std::move(copy));
    }

    const platform::FileSystem& m_fs;
    const InstallJobInput& m_in;
    const std::string m_game;
};

class Run final
{
public:
    Run(platform::FileSystem& fs, const InstallJobSeams& seams, const InstallJobInput& input)
        : m_fs(fs), m_seams(seams), m_in(input), m_game(input.Install.GameFolder)
    {
    }

    platform::Result<InstallJobOutcome> run(staging::InstallProgress* progress)
    {
        if (m_in.CreateGameFolder) {
            if (auto made = createFolder(m_game); !made)
                return made.failure();
        }
        const auto hostGame = m_fs.resolve(m_game);
        if (!hostGame)
            return nothingInstalled({platform::driveNotMapped("Cannot write into", m_game)});
        // Taken before anything is read for the plan, and held until the run has ended.
        auto lock = staging::GameFolderLock::take(*hostGame);
        if (!lock)
            return lock.failure();
        // The game folder's real path, once; what a killed run left in it goes first, before
        // this run looks at which folders are there.
        auto tree = platform::GameTree::open(*hostGame);
        if (!tree)
            return nothingInstalled({tree.failure().text()});
        staging::removeLeftovers(tree.value());
        // Under the lock nothing but this run changes the game folder: its folders are listed
        // once for the whole run.
        const struct RunScope
        {
            platform::FileSystem& fs;
            explicit RunScope(platform::FileSystem& fileSystem) : fs(fileSystem) { fs.beginRun(); }
            ~RunScope() { fs.endRun(); }
        } scope(m_fs);

        // Made before any folder of the run, so that it sees which ones the run makes.
        undo::UndoRecorder recorder(m_fs, m_game, m_in.ModCarName, historyNames(m_in),
                                    m_seams.RecordLink);
        if (m_in.CreateGameFolder) {
            for (const char* folder : {"models", "maps"}) {
                if (auto made = createFolder(gamefolder::joinGamePath(m_game, folder)); !made)
                    return made.failure();
            }
        }

        auto planned = planInstallJob(m_fs, m_in);
        if (!planned)
            return planned.failure();
        staging::InstallPlan& plan = planned.value().Files;
        InstallJobOutcome outcome;
        outcome.Lookup = planned.value().Lookup;
        outcome.TextureList = plan.TextureList;
        outcome.CarList = std::move(planned.value().CarList);
        outcome.CarListNotice = std::move(planned.value().CarListNotice);

        // Before the run makes or stages anything, what a kill would leave is noted, for the
        // next run to clear; the journal goes when this run ends, on every way out.
        auto started = staging::RunJournal::start(tree.value());
        if (!started)
            return nothingInstalled({started.failure().text()});
        struct JournalScope
        {
            staging::RunJournal journal;
            ~JournalScope() { journal.finish(); }
        } journalScope{std::move(started.value())};
        staging::RunJournal& journal = journalScope.journal;
        if (auto noted = noteInJournal(journal, tree.value(), *hostGame, planned.value()); !noted)
            return noted.failure();

        // The record's folder is made while nothing of the game has changed: a record that
        // cannot be made stops the run here.
        if (auto opened = recorder.open(); !opened) {
            recorder.abandon();
            return opened.failure();
        }
        journal.record(recorder.number());
        if (const int error = journal.write()) {
            recorder.abandon();
            return nothingInstalled({staging::journalProblem(tree.value(), error)});
        }
        // The staged files go before the record: the folders the run made are empty then.
        std::optional<staging::StagedInstall> staged;
        const auto abandoned = [&recorder, &staged](platform::Failure failure) {
            staged.reset();
            recorder.abandon();
            return failure;
        };
        for (const std::string& folder : plan.Folders) {
            if (m_fs.folderExists(folder))
                continue;
            if (auto made = createFolder(folder); !made)
                return abandoned(nothingInstalled({made.failure().text()}));
        }
        // Work files of killed runs. A live run holds the lock, so the only live run whose work
        // files these can be is one of a program that takes no lock.
        std::set<std::filesystem::path> folders;
        for (const staging::PlannedCopy& copy : plan.Copies)
            folders.insert(copy.File.HostTarget.parent_path());
        for (const auto& folder : folders)
            staging::removeStaleTemporaries(folder);

        // The old contents go into the record first; their checksums and the new ones are
        // worked out while the new files are copied.
        phase("record");
        if (auto kept = recorder.keep(plan.Copies); !kept)
            return abandoned(kept.failure());
        staged.emplace(plan, m_seams.CommitLink, m_seams.Restore);
        if (auto problems = staged->stage(progress, false); !problems.empty())
            return abandoned(nothingInstalled(std::move(problems)));
        if (auto written = recorder.write(); !written)
            return abandoned(written.failure());

        // One wait for the disk: the new files, the kept old ones and the complete manifest.
        if (progress)
            progress->flushing();
        if (auto problems = staged->flush(recorder.filesToFlush()); !problems.empty())
            return abandoned(nothingInstalled(std::move(problems)));
        recorder.durable();

        phase("swap");
        try {
            staged->commit(m_seams.BeforeCommit);
        } catch (const platform::InOutError& error) {
            std::vector<std::string> problems = staged->commitProblems();
            if (problems.empty())
                problems.emplace_back(error.what());
            if (staged->putBack())
                return abandoned(nothingInstalled(std::move(problems)));
            // The record is complete and on disk: it is what puts the game back now, and the
            // second names beside the game files would only be left over after the undo.
            staged->dropKeptFiles();
            return platform::Failure{
                "The installation failed and not every file could be put back; the game folder "
                "is partly changed. Run \"carinstaller --undo\" to put it back (undo record " +
                    std::to_string(recorder.number()) + ").",
                std::move(problems)};
        }
        if (const int error = staged->flushError())
            return platform::Failure{
                "The files are installed, but the game folder could not be written to disk: " +
                    platform::errorText(error) +
                    ". Run \"carinstaller --undo\" to put it back "
                    "(undo record " +
                    std::to_string(recorder.number()) + ") if a crash follows.",
                {}};
        phase("end");
        if (m_seams.BeforeCommit)
            m_seams.BeforeCommit->afterCommit();
        recorder.noteCommitted(staged->installedFiles(), staged->commitStarted());

        outcome.Written.reserve(plan.Copies.size());
        for (const staging::PlannedCopy& copy : plan.Copies)
            outcome.Written.push_back(copy.File);
        outcome.UndoRecord = recorder.number();
        return outcome;
    }

private:
    // A host path inside the game folder relative to it, '/' between names; none outside.
    static std::optional<std::string> inGame(const std::filesystem::path& host,
                                             const std::filesystem::path& game)
    {
        const std::filesystem::path relative = host.lexically_normal().lexically_relative(
            game.lexically_normal());
        if (relative.empty() || *relative.begin() == ".." || relative == ".")
            return std::nullopt;
        return relative.generic_string();
    }

    // The folders the run is about to make (those of the record included) and those it
    // stages work files in.
    platform::Result<void> noteInJournal(staging::RunJournal& journal,
                                         const platform::GameTree& tree,
                                         const std::filesystem::path& hostGame,
                                         const InstallJobPlan& planned) const
    {
        const staging::InstallPlan& plan = planned.Files;
        std::vector<std::string> made = plan.Folders;
        made.insert(made.end(), planned.RecordFolders.begin(), planned.RecordFolders.end());
        std::set<std::string> noted;
        for (const std::string& folder : made) {
            if (m_fs.folderExists(folder))
                continue;
            const auto host = m_fs.resolve(folder);
            if (const auto relative = host ? inGame(*host, hostGame) : std::nullopt;
                relative && noted.insert("made " + *relative).second)
                journal.madeFolder(*relative);
        }
        for (const staging::PlannedCopy& copy : plan.Copies) {
            if (const auto relative = inGame(copy.File.HostTarget.parent_path(), hostGame);
                relative && noted.insert("stage " + *relative).second)
                journal.stagesIn(*relative);
        }
        if (const int error = journal.write())
            return nothingInstalled({staging::journalProblem(tree, error)});
        return {};
    }

    void phase(std::string_view name) const
    {
        if (m_seams.Phase)
            m_seams.Phase(name);
    }

    platform::Result<void> createFolder(const std::string& folder)
    {
        try {
            m_fs.createFolder(folder);
        } catch (const platform::InOutError& error) {
            return platform::Failure{error.what(), {}};
        }
        return {};
    }

    platform::FileSystem& m_fs;
    const InstallJobSeams& m_seams;
    const InstallJobInput& m_in;
    const std::string m_game;
};

} // namespace

platform::Result<InstallJobPlan> planInstallJob(const platform::FileSystem& fileSystem,
                                                const InstallJobInput& input)
{
    try {
        return Planner(fileSystem, input).plan();
    } catch (const platform::InOutError& error) {
        return nothingInstalled({error.what()});
    }
}

InstallJob::InstallJob(platform::FileSystem& fileSystem, InstallJobSeams seams)
    : m_fs(fileSystem), m_seams(std::move(seams))
{
}

platform::Result<InstallJobOutcome> InstallJob::run(const InstallJobInput& input,
                                                    staging::InstallProgress* progress)
{
    try {
        return Run(m_fs, m_seams, input).run(progress);
    } catch (const platform::InOutError& error) {
        // A look at the file system that failed in a way no step above expects.
        return nothingInstalled({error.what()});
    }
}

} // namespace job
