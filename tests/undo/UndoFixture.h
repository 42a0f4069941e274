// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandLine.h"
#include "InstallFixture.h"
#include "job/InstallJob.h"
#include "platform/InOutError.h"
#include "staging/CommitObserver.h"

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
        const auto& car = m_input.Cars.front();
        for (const std::string* model : {&car.PrimaryModel, &car.SecondaryModel, &car.CrashModel})
            writeGame("models/" + *model, "stock " + *model);
        for (const std::string* sound : {&car.SoundOn, &car.SoundOff, &car.Sound0, &car.Sound1})
            writeGame("sounds/" + *sound, "stock " + *sound);
        writeGame("maps/body.bmp", "stock body");
        writeGame("maps/other.bmp", "untouched");
        writeGame("tables/vehicles.bin", "stock table");
        // One row ("(no name)", "Hill Billy", "204"), already in the game's car list.
        writeGame("carchanger/cars/carlist.sav",
                  std::string("LVF\x01\x00\x02\x00\x00\x00\x00\x00\x09\x00(no name)\x0a\x00"
                              "Hill Billy\x03\x00"
                              "204",
                              39));
        writeGame("carchanger/cars/1.txt", "old.bmp\r\n");
    }

    /// The installation of the package over car 1 with its records, as the wizard runs it.
    platform::Result<job::InstallJobOutcome> runJob(const std::string& modCar,
                                                    job::InstallJobSeams seams = {})
    {
        job::InstallJobInput input;
        input.Install = m_input;
        input.ModCarName = modCar;
        input.Cars = {{Car, "Car one"}};
        return job::InstallJob(m_fs, std::move(seams)).run(input);
    }

    /// Installs and books the package over car 1 under the given mod car name; throws the
    /// failure's text as an InOutError.
    void installRecorded(const std::string& modCar, undo::UndoRecorder::LinkFile link = {},
                         staging::CommitObserver* beforeCommit = nullptr)
    {
        job::InstallJobSeams seams;
        seams.RecordLink = std::move(link);
        seams.BeforeCommit = beforeCommit;
        const auto result = runJob(modCar, std::move(seams));
        if (!result)
            throw platform::InOutError(result.failure().text());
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

    std::ostringstream m_out;
    std::ostringstream m_err;
};
