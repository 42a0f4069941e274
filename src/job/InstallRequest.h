// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/Catalogue.h"
#include "job/InstallJob.h"
#include "lang/Language.h"
#include "package/SetupIni.h"
#include "platform/FileStamp.h"
#include "platform/Result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace job {

/// An installation as the player asks for it: the folders, the cars and every choice by name.
/// The window maps its controls to one, the terminal its arguments; resolveInstallRequest
/// turns it into the job's input. Texts are Windows-1252.
struct InstallRequest
{
    /// The package folder, ending with a separator.
    std::string PackageDir;
    /// The game folder as typed (see gamefolder::joinGamePath).
    std::string GameFolder;
    /// The package's setup.ini as the caller read it (the window at start-up).
    package::SetupIni Setup;

    /// The cars by catalogue row. Multiple: every car among them is replaced (make headers
    /// and separators passed over) and every row recorded; otherwise the first row is the one
    /// car. A request that names no car is refused.
    std::vector<int> Cars;
    bool Multiple = false;
    /// The language whose display names the car list records the cars with.
    lang::Language CarNames = lang::Language::German;

    /// A file of the package's alternative models (folder cars); none or "Standard" (when the
    /// package has no file of that name): the model setup.ini names.
    std::optional<std::string> Model;
    /// A colour variant (folder color) or "Standard" for the package's first texture; none:
    /// the package's first texture when it has variants.
    std::optional<std::string> Color;
    /// Per add-on colour question of addoncolor.ini: a file of its folder or "Standard"; none:
    /// "Standard".
    std::array<std::optional<std::string>, 4> Addons;

    /// Each backup is made only where it is offered (see backupOffers).
    bool BackupModels = false;
    bool InstallSounds = false;
    bool BackupSounds = false;
    bool InstallVehicleTable = false;
    bool BackupVehicleTable = false;

    /// The game folder does not exist yet and is to be made (see InstallJobInput).
    bool CreateGameFolder = false;

    /// The catalogue lookup as the session holds it; the single car's row is selected in it.
    catalogue::CatalogLookup Lookup;
    /// The texture list of the session before the run (see InstallJobInput::TextureList).
    std::vector<std::string> TextureList;
    /// See InstallJobInput::CarListShown.
    std::optional<platform::FileStamp> CarListShown;
};

/// The part of a request that the package or the catalogue cannot give.
enum class RequestPart
{
    /// No car among the rows: what the window calls incomplete input.
    NoCar,
    Cars,
    Model,
    Color,
    Addon,
    Sounds,
    VehicleTable,
};

/// Why a request cannot be run: the part, the add-on question (0-3) for an add-on, and the
/// reason, which names the part's value but not the control or option that gave it.
struct RequestRefusal
{
    RequestPart Part = RequestPart::Cars;
    int Addon = 0;
    std::string Reason;
};

/// The backups the game folder gives a point to, for the cars to be replaced: the stock
/// models when one of them is there, the stock sounds when one of them is there, and the
/// vehicle table when the game has one. The window offers just these, the request keeps just
/// these.
struct BackupOffers
{
    bool Models = false;
    bool Sounds = false;
    bool VehicleTable = false;
};
BackupOffers backupOffers(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                          const std::vector<catalogue::CatalogEntry>& cars);

/// The job's input, or why the request cannot be run.
struct ResolvedRequest
{
    std::optional<InstallJobInput> Input;
    std::optional<RequestRefusal> Refusal;
    /// The backups asked for that the game folder does not offer, dropped: one line each.
    std::vector<std::string> DroppedBackups;
};

/// Resolves the request against the package and the game folder as they are now: the cars
/// to replace and record, the model's, the colour variant's and the add-ons' files, and the
/// backups that are offered. Reads only.
ResolvedRequest resolveInstallRequest(const platform::FileSystem& fileSystem,
                                      const InstallRequest& request);

/// The catalogue row a text names: a row number, or the one display name of the language
/// that equals it, letter case aside. Refused otherwise, with up to five names that are equal
/// or contain it.
platform::Result<int> carRowByName(std::string_view text, lang::Language language);

/// A row as the refusals name it: its number and display name.
std::string carRowText(int row, lang::Language language);

} // namespace job
