#pragma once

#include "cli/CommandLine.h"
#include "InstallFixture.h"
#include "records/Bookkeeping.h"
#include "undo/UndoRecorder.h"

#include <sstream>

/// A game folder with stock files, a package that replaces car 1 with sounds, vehicle table
/// and backups, and the installation run as the wizard makes it: recorded for undoing, then
/// booked in the car list.
class UndoFixture : public InstallFixture
{
protected:
    static constexpr int Car = 1;

    UndoFixture()
    {
        for (const char* sound : {"on.wav", "off.wav", "0.wav", "1.wav", "horn.wav"})
            m_root.write(std::string("package/sounds/") + sound, std::string("NEW ") + sound);
        m_root.write("package/tables/vehicles.bin", "NEW TABLE");
        m_input.BackupModels = true;
        m_input.InstallSounds = true;
        m_input.BackupSounds = true;
        m_input.InstallVehicleTable = true;
        m_input.BackupVehicleTable = true;
    }

    /// The stock game files of car 1, an earlier car list and its texture list.
    void writeStockGame()
    {
        const auto& car = m_input.CurrentEntry;
        for (const std::string* model : {&car.PrimaryModel, &car.SecondaryModel, &car.CrashModel})
            writeGame("models/" + *model, "stock " + *model);
        for (const std::string* sound : {&car.SoundOn, &car.SoundOff, &car.Sound0, &car.Sound1})
            writeGame("sounds/" + *sound, "stock " + *sound);
        writeGame("maps/body.bmp", "stock body");
        writeGame("maps/other.bmp", "untouched");
        writeGame("tables/vehicles.bin", "stock table");
        // One row ("(no name)", "Hill Billy", "204"), as an earlier wizard left it.
        writeGame("carchanger/cars/carlist.sav",
                  std::string("LVF\x01\x00\x02\x00\x00\x00\x00\x00\x09\x00(no name)\x0a\x00"
                              "Hill Billy\x03\x00"
                              "204",
                              39));
        writeGame("carchanger/cars/1.txt", "old.bmp\r\n");
    }

    /// Installs and books the package over car 1 under the given mod car name.
    void installRecorded(const std::string& modCar, undo::UndoRecorder::LinkFile link = {},
                         install::CommitObserver* after = nullptr)
    {
        undo::UndoRecorder recorder(m_fs, m_input.GameFolder, modCar, {"Car one (1)"},
                                    std::move(link));
        Chain chain{recorder, after};
        install::InstallResult result;
        try {
            result = install::InstallFiles(m_fs, m_input, nullptr, &chain);
        } catch (...) {
            recorder.abandon();
            throw;
        }
        recorder.beforeBookkeeping({Car});
        records::CarList list;
        records::RecordSingleReplacement(
            m_fs, list, {m_input.GameFolder, modCar, result.TextureList}, {Car, "Car one"});
        recorder.afterBookkeeping();
    }

    /// Runs the command line in-process on the game folder; output in m_out and m_err.
    int command(std::vector<std::string> arguments)
    {
        m_out.str({});
        m_err.str({});
        arguments.push_back("--game");
        arguments.push_back((m_root.path() / "game").string());
        return cli::runCommandLine(arguments, {m_fs, m_out, m_err, {}});
    }

    // The recorder first, then what a test wants to do at that moment.
    struct Chain final : install::CommitObserver
    {
        Chain(install::CommitObserver& first, install::CommitObserver* second)
            : m_first(first), m_second(second)
        {
        }
        void beforeCommit(const std::vector<install::StagedFile>& files) override
        {
            m_first.beforeCommit(files);
            if (m_second)
                m_second->beforeCommit(files);
        }
        install::CommitObserver& m_first;
        install::CommitObserver* m_second;
    };

    std::ostringstream m_out;
    std::ostringstream m_err;
};
