// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace job {
struct InstallJobInput;
}

namespace platform {
class FileSystem;
}

namespace cli {

/// The options of --install as given, before they are checked against the package.
struct InstallOptions
{
    /// Plan and check only: print what the run would do and change nothing.
    bool DryRun = false;
    /// Each --car: a catalogue row number or a display name.
    std::vector<std::string> Cars;
    bool Backup = false;
    bool Sounds = false;
    bool BackupSounds = false;
    bool Vehicles = false;
    bool BackupVehicles = false;
    bool Create = false;
    std::optional<std::string> Color;
    std::optional<std::string> Model;
    /// The choice of each add-on colour question, 1 to 4.
    std::array<std::optional<std::string>, 4> Addons;
    /// de, en, cs or fr.
    std::optional<std::string> Language;
};

/// carinstaller --install: installs the package beside the program through the same job as
/// the window, from the choices the options name; --dry-run prints the plan instead.
class InstallVerb final
{
public:
    InstallVerb(platform::FileSystem& fileSystem, std::ostream& out, std::ostream& err,
                bool showProgress)
        : m_fs(fileSystem), m_out(out), m_err(err), m_showProgress(showProgress)
    {
    }

    /// 0 installed (or would install), 1 the run failed (or would fail), 2 options that do not
    /// fit the package or name no car. gameFolder is a wizard path.
    int execute(const InstallOptions& options, const std::string& packageDir,
                const std::string& gameFolder) const;

private:
    int printPlan(const job::InstallJobInput& job) const;

    platform::FileSystem& m_fs;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_showProgress;
};

} // namespace cli
