// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

namespace lang {

/// The language-dependent texts, in the order of the language table.
enum TextKey : int
{
    TextBack,
    TextNext,
    TextExit,
    TextCreateFolderQuestion,
    TextColorChoice,
    TextBrowse,
    TextExitQuestion,
    TextFinish,
    TextIntroLine1,
    TextIntroLine2,
    TextModdedBy,
    TextConvertedBy,
    TextEMail,
    TextGamePathPrompt,
    TextGamePathHint,
    TextChooseCar,
    TextBackupQuestion,
    TextCarListPrompt,
    TextYes,
    TextNo,
    TextIncompleteInput,
    TextInstallDone,
    TextUseNewCar,
    TextCredit,
    TextSetupIniError,
    TextSoundsQuestion,
    TextVehiclesBinQuestion,
    TextIntegrateSounds,
    TextBackupSounds,
    TextIntegrateVehiclesBin,
    TextBackupVehiclesBin,
    TextMultiSelectTitle,
    TextCancelAndBack,
    TextApply,
    TextKeyCount
};

/// One Windows-1252 text per key: the texts of the language in force.
using UiTexts = std::array<std::string, TextKeyCount>;

} // namespace lang
