// SPDX-License-Identifier: MIT
#include "install/InstallPlan.h"

#include "catalogue/Catalogue.h"
#include "catalogue/SoundSet.h"
#include "gamefolder/GamePath.h"
#include "install/InstallInput.h"
#include "package/PackageName.h"
#include "package/PackageSource.h"
#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/HostEntry.h"
#include "platform/JobTexts.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace install {

namespace {

bool namesFolder(std::string_view path)
{
    return path.empty() || path.back() == '\\' || path.back() == '/';
}

// The input with every name from setup.ini and addoncolor.ini as Windows takes it.
InstallInput withWindowsNames(InstallInput input)
{
    for (std::string* model : {&input.ModelSource, &input.CrashModelSource}) {
        if (model->starts_with(input.PackageDir))
            *model =
                input.PackageDir + package::windowsName(model->substr(input.PackageDir.size()));
    }
    for (std::string& name : input.MapFiles)
        name = package::windowsName(name);
    for (std::optional<AddonColor>& addon : input.AddonColors) {
        if (addon) {
            addon->Target = package::windowsName(addon->Target);
            addon->Choice = package::windowsName(addon->Choice);
        }
    }
    return input;
}

class Planner final
{
public:
    Planner(const platform::FileSystem& fs, const InstallInput& input)
        : m_fs(fs), m_in(withWindowsNames(input))
    {
        if (const auto hostPackage = m_fs.resolve(m_in.PackageDir))
            m_package = package::realPackagePath(*hostPackage);
    }

    staging::InstallPlan run()
    {
        checkNames();
        if (!m_plan.Problems.empty())
            return std::move(m_plan);

        const std::vector<catalogue::CatalogEntry>& cars = m_in.Cars;
        if (!cars.empty())
            checkModel();
        if (m_in.BackupModels) {
            ensure("install_backup");
            for (const auto& car : cars) {
                for (const std::string* model :
                     {&car.PrimaryModel, &car.SecondaryModel, &car.CrashModel})
                    backup("models\\" + *model, "install_backup\\" + *model);
            }
        }
        ensure("models");
        ensure("maps");
        for (const auto& car : cars) {
            install(m_in.ModelSource, "models\\" + car.PrimaryModel);
            install(m_in.ModelSource, "models\\" + car.SecondaryModel);
        }
        if (!m_in.CrashModelSource.empty()) {
            for (const auto& car : cars)
                install(m_in.CrashModelSource, "models\\" + car.CrashModel);
        }

        for (const std::string& name : m_in.MapFiles) {
            install(m_in.PackageDir + "maps\\" + name, "maps\\" + name);
            m_plan.TextureList.push_back(name);
        }
        installColorVariant();

        if (m_in.BackupSounds) {
            ensure("install_backup");
            for (const auto& car : cars) {
                for (const std::string* sound : soundsOf(car)) {
                    if (!sound->empty() && m_fs.fileExists(game("sounds\\" + *sound)))
                        backup("sounds\\" + *sound, "install_backup\\" + *sound);
                }
            }
        }
        if (m_in.InstallSounds) {
            ensure("sounds");
            for (const auto& car : cars) {
                const auto stock = soundsOf(car);
                for (std::size_t i = 0; i < stock.size(); ++i)
                    install(m_in.PackageDir + "sounds\\" +
                                std::string(catalogue::PackageSoundFiles[i]),
                            "sounds\\" + *stock[i]);
            }
        }

        if (m_in.BackupVehicleTable) {
            ensure("install_backup");
            backup("tables\\vehicles.bin", "install_backup\\vehicles.bin");
        }
        if (m_in.InstallVehicleTable) {
            ensure("tables");
            install(m_in.PackageDir + "tables\\vehicles.bin", "tables\\vehicles.bin");
        }

        for (const std::optional<AddonColor>& addon : m_in.AddonColors) {
            if (addon)
                install(m_in.PackageDir + "addoncolor\\" + addon->Target + "\\" + addon->Choice,
                        "maps\\" + addon->Target);
        }
        return std::move(m_plan);
    }

private:
    static std::array<const std::string*, 5> soundsOf(const catalogue::CatalogEntry& car)
    {
        return {&car.SoundOn, &car.SoundOff, &car.Sound0, &car.Sound1, &car.HornSound};
    }

    std::string game(std::string_view relative) const
    {
        return gamefolder::joinGamePath(m_in.GameFolder, relative);
    }

    // Names from setup.ini and addoncolor.ini are joined to the package's and the game's
    // folders; one that climbs out of them would read or write anywhere.
    void checkNames()
    {
        std::vector<std::string_view> names;
        for (const std::string* model : {&m_in.ModelSource, &m_in.CrashModelSource}) {
            if (model->starts_with(m_in.PackageDir))
                names.push_back(std::string_view(*model).substr(m_in.PackageDir.size()));
        }
        for (const std::string& name : m_in.MapFiles)
            names.push_back(name);
        for (const std::optional<AddonColor>& addon : m_in.AddonColors) {
            if (addon) {
                names.push_back(addon->Target);
                names.push_back(addon->Choice);
            }
        }
        for (std::string_view name : names) {
            if (!package::isSafePackageName(name))
                m_plan.Problems.push_back("Unsafe file name \"" + std::string(name) +
                                          "\": it leaves its folder; nothing was copied for it");
        }
    }

    // Textures, sounds and colours that a package names but does not ship are passed over;
    // a run without its model would install nothing and still report success.
    // Any other refusal of the model is the copy's to report.
    void checkModel()
    {
        const auto host = m_fs.resolve(m_in.ModelSource);
        const package::PackageSource model =
            host ? package::lookAtPackageSource(*host, {}) : package::PackageSource();
        if (model.Result == package::PackageSource::Verdict::Missing ||
            model.Result == package::PackageSource::Verdict::Folder)
            m_plan.Problems.push_back(
                "Cannot read file \"" + shown(m_in.ModelSource) + "\": " +
                platform::errorText(
                    model.Result == package::PackageSource::Verdict::Folder ? EISDIR : ENOENT));
    }

    static std::string shown(std::string_view path) { return platform::FileSystem::spelled(path); }

    void installColorVariant()
    {
        if (!m_in.ColorVariantSource)
            return;
        const std::string first = m_in.MapFiles.empty() ? std::string() : m_in.MapFiles.front();
        install(*m_in.ColorVariantSource, "maps\\" + first);
    }

    void ensure(const std::string& relative)
    {
        std::string folder = game(relative);
        if (std::find(m_plan.Folders.begin(), m_plan.Folders.end(), folder) == m_plan.Folders.end())
            m_plan.Folders.push_back(std::move(folder));
    }

    void install(const std::string& source, const std::string& relativeTarget)
    {
        add(source, relativeTarget, staging::CopyKind::Install);
    }

    // The first backup holds the stock file: a later run over the same car must not put the
    // previous mod's file in its place.
    void backup(const std::string& relativeSource, const std::string& relativeTarget)
    {
        if (m_fs.fileExists(game(relativeTarget)))
            return;
        add(game(relativeSource), relativeTarget, staging::CopyKind::Backup);
    }

    // A copy with a missing source or an empty name does nothing (the model aside, see
    // checkModel); every other copy either happens or fails the run. A source that is there but
    // cannot be looked at (no permission, a loop of links) is not a missing one.
    void add(const std::string& source, const std::string& relativeTarget, staging::CopyKind kind)
    {
        const std::string target = game(relativeTarget);
        if (namesFolder(source) || namesFolder(target))
            return;
        const auto hostSource = m_fs.resolve(source);
        if (!hostSource)
            return;
        // A package file that is a link to somewhere else would copy that file into the game.
        // Each source is looked at once, and a refused one named once, however many targets
        // it has (the model has two per car).
        const bool fromPackage =
            kind == staging::CopyKind::Install && source.starts_with(m_in.PackageDir);
        auto [known, first] = m_sources.try_emplace(source);
        if (first) {
            known->second = package::lookAtPackageSource(
                *hostSource, fromPackage ? m_package : std::filesystem::path());
            if (known->second.refused())
                m_plan.Problems.push_back(known->second.refusal(
                    source, fromPackage ? source.substr(m_in.PackageDir.size()) : source));
        }
        const package::PackageSource& looked = known->second;
        if (looked.Result != package::PackageSource::Verdict::Usable)
            return;
        const auto hostTarget = m_fs.resolve(target);
        if (!hostTarget) {
            m_plan.Problems.push_back(platform::driveNotMapped("Cannot write file", shown(target)));
            return;
        }

        // Windows names are one file whatever their letter case, also two names the run
        // makes itself: the first spelling stays, the later copy's content wins. The name is
        // the file's the path leads to ("body.bmp\." is "body.bmp"); one that Windows-1252
        // cannot spell is a file that is there, and its own name tells it apart.
        const std::string hostName = hostTarget->filename().native();
        bool lossy = false;
        const std::string name = platform::utf8ToCp1252(hostName, &lossy);
        const std::string key = hostTarget->parent_path().native() + '\0' +
                                (lossy ? hostName : platform::foldCp1252(name));
        staging::PlannedCopy copy;
        copy.Source = source;
        copy.HostSource = *hostSource;
        copy.Size = looked.Size;
        copy.File.Target = target;
        copy.File.HostTarget = *hostTarget;
        copy.File.Kind = kind;
        struct stat existing = {};
        copy.File.Existed = ::lstat(hostTarget->c_str(), &existing) == 0;
        // Anything but a file or a folder at the target is refused before anything changes:
        // the record's kept copy of a named pipe would block the run for ever.
        if (m_refused.contains(key))
            return;
        staging::SeenTarget seen;
        if (auto problem = lookAtTarget(target, *hostTarget, seen)) {
            m_plan.Problems.push_back(std::move(*problem));
            m_refused.insert(key);
            return;
        }
        copy.Seen = seen;

        const auto [slot, added] = m_slots.try_emplace(key, m_plan.Copies.size());
        if (added) {
            m_plan.Copies.push_back(std::move(copy));
            return;
        }
        staging::PlannedCopy& earlier = m_plan.Copies[slot->second];
        if (kind == staging::CopyKind::Backup)
            return;
        copy.File.Target = earlier.File.Target;
        copy.File.HostTarget = earlier.File.HostTarget;
        copy.File.Existed = earlier.File.Existed;
        copy.Seen = earlier.Seen;
        earlier = std::move(copy);
    }

    const platform::FileSystem& m_fs;
    const InstallInput m_in;
    // The package folder with every link resolved: what a package file must lie in.
    std::filesystem::path m_package;
    staging::InstallPlan m_plan;
    std::unordered_map<std::string, std::size_t> m_slots;
    std::unordered_map<std::string, package::PackageSource> m_sources;
    // Targets refused once, named once.
    std::unordered_set<std::string> m_refused;
};

} // namespace

std::string notRegularProblem(std::string_view wizardPath, platform::EntryKind kind)
{
    return "Cannot install \"" + platform::FileSystem::spelled(wizardPath) +
           "\": " + platform::notRegularReason(kind);
}

bool refusedKind(platform::EntryKind kind, int lookError)
{
    using platform::EntryKind;
    switch (kind) {
    case EntryKind::NamedPipe:
    case EntryKind::Socket:
    case EntryKind::Device:
        return true;
    case EntryKind::Other:
        return lookError == 0;
    case EntryKind::Missing:
    case EntryKind::Regular:
    case EntryKind::Folder:
    case EntryKind::Link:
        break;
    }
    return false;
}

std::optional<std::string> lookAtTarget(std::string_view wizardPath,
                                        const std::filesystem::path& host,
                                        staging::SeenTarget& seen)
{
    struct stat entry = {};
    errno = 0;
    const platform::EntryKind kind = platform::lookAt(host, true, &entry);
    if (refusedKind(kind, errno))
        return notRegularProblem(wizardPath, kind);
    seen.Present = kind != platform::EntryKind::Missing;
    seen.Stamp = seen.Present ? platform::FileStamp::of(entry) : platform::FileStamp{};
    return std::nullopt;
}

staging::InstallPlan planInstallation(const platform::FileSystem& fileSystem,
                                      const InstallInput& input)
{
    return Planner(fileSystem, input).run();
}

} // namespace install
