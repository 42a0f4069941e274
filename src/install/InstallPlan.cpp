// SPDX-License-Identifier: MIT
#include "install/InstallPlan.h"

#include "catalogue/Catalogue.h"
#include "catalogue/SoundSet.h"
#include "gamefolder/GamePath.h"
#include "install/InstallInput.h"
#include "install/PackageName.h"
#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/HostEntry.h"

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
            *model = input.PackageDir + windowsName(model->substr(input.PackageDir.size()));
    }
    for (std::string& name : input.MapFiles)
        name = windowsName(name);
    for (AddonColorSelection& addon : input.AddonColors) {
        addon.Target = windowsName(addon.Target);
        addon.Choice = windowsName(addon.Choice);
    }
    return input;
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

class Planner final
{
public:
    Planner(const platform::FileSystem& fs, const InstallInput& input)
        : m_fs(fs), m_in(withWindowsNames(input))
    {
        if (const auto package = m_fs.resolve(m_in.PackageDir)) {
            std::error_code ignored;
            m_package = std::filesystem::weakly_canonical(*package, ignored);
        }
    }

    InstallPlan run()
    {
        checkNames();
        if (!m_plan.Problems.empty())
            return std::move(m_plan);

        const std::vector<catalogue::CatalogEntry> cars = carsToReplace();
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

        for (const AddonColorSelection& addon : m_in.AddonColors) {
            if (addon.Shown && addon.Index > 0)
                install(m_in.PackageDir + "addoncolor\\" + addon.Target + "\\" + addon.Choice,
                        "maps\\" + addon.Target);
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
        for (const AddonColorSelection& addon : m_in.AddonColors) {
            if (addon.Shown && addon.Index > 0) {
                names.push_back(addon.Target);
                names.push_back(addon.Choice);
            }
        }
        for (std::string_view name : names) {
            if (!isSafePackageName(name))
                m_plan.Problems.push_back("Unsafe file name \"" + std::string(name) +
                                          "\": it leaves its folder; nothing was copied for it");
        }
    }

    // Textures, sounds and colours that a package names but does not ship are passed over;
    // a run without its model would install nothing and still report success.
    void checkModel()
    {
        const auto host = m_fs.resolve(m_in.ModelSource);
        struct stat entry = {};
        int error = ENOENT;
        // Any other error is the copy's to report.
        if (host && ::stat(host->c_str(), &entry) == 0)
            error = S_ISREG(entry.st_mode) ? 0 : EISDIR;
        else if (host && errno != ENOENT && errno != ENOTDIR)
            error = 0;
        if (error != 0)
            m_plan.Problems.push_back("Cannot read file \"" + shown(m_in.ModelSource) +
                                      "\": " + platform::errorText(error));
    }

    static std::string shown(std::string_view path) { return platform::FileSystem::spelled(path); }

    // The path with every link resolved; the folders of a run's many files once each.
    const std::filesystem::path& realPath(const std::filesystem::path& file)
    {
        const auto known = m_realFiles.find(file.native());
        if (known != m_realFiles.end())
            return known->second;
        return m_realFiles.emplace(file.native(), unlinkedPath(file)).first->second;
    }

    std::filesystem::path unlinkedPath(const std::filesystem::path& file)
    {
        std::error_code ignored;
        struct stat entry = {};
        if (::lstat(file.c_str(), &entry) != 0 || S_ISLNK(entry.st_mode))
            return std::filesystem::weakly_canonical(file, ignored);
        auto folder = m_realFolders.find(file.parent_path().native());
        if (folder == m_realFolders.end())
            folder = m_realFolders
                         .emplace(file.parent_path().native(),
                                  std::filesystem::weakly_canonical(file.parent_path(), ignored))
                         .first;
        return folder->second / file.filename();
    }

    std::vector<catalogue::CatalogEntry> carsToReplace() const
    {
        if (m_in.SelectedRows.empty())
            return {m_in.CurrentEntry};
        std::vector<int> rows = m_in.SelectedRows;
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        std::vector<catalogue::CatalogEntry> cars;
        for (int row : rows) {
            // Headers and separators have no files.
            if (catalogue::CatalogEntry car = catalogue::entryOfRow(row); !car.PrimaryModel.empty())
                cars.push_back(std::move(car));
        }
        return cars;
    }

    void installColorVariant()
    {
        if (!m_in.ColorVariantShown || m_in.ColorVariantIndex < 0)
            return;
        const std::string first = m_in.MapFiles.empty() ? std::string() : m_in.MapFiles.front();
        const std::string source = m_in.ColorVariantIndex == 0
                                       ? m_in.PackageDir + "maps\\" + first
                                       : m_in.PackageDir + "color\\" + m_in.ColorVariantText;
        install(source, "maps\\" + first);
    }

    void ensure(const std::string& relative)
    {
        std::string folder = game(relative);
        if (std::find(m_plan.Folders.begin(), m_plan.Folders.end(), folder) == m_plan.Folders.end())
            m_plan.Folders.push_back(std::move(folder));
    }

    void install(const std::string& source, const std::string& relativeTarget)
    {
        add(source, relativeTarget, CopyKind::Install);
    }

    // The first backup holds the stock file: a later run over the same car must not put the
    // previous mod's file in its place.
    void backup(const std::string& relativeSource, const std::string& relativeTarget)
    {
        if (m_fs.fileExists(game(relativeTarget)))
            return;
        add(game(relativeSource), relativeTarget, CopyKind::Backup);
    }

    // A copy with a missing source or an empty name does nothing (the model aside, see
    // checkModel); every other copy either happens or fails the run. A source that is there but
    // cannot be looked at (no permission, a loop of links) is not a missing one.
    void add(const std::string& source, const std::string& relativeTarget, CopyKind kind)
    {
        const std::string target = game(relativeTarget);
        if (namesFolder(source) || namesFolder(target))
            return;
        const auto hostSource = m_fs.resolve(source);
        if (!hostSource)
            return;
        struct stat entry = {};
        if (::stat(hostSource->c_str(), &entry) != 0) {
            const int error = errno;
            if (error != ENOENT && error != ENOTDIR)
                m_plan.Problems.push_back("Cannot read file \"" + shown(source) +
                                          "\": " + platform::errorText(error));
            return;
        }
        if (!S_ISREG(entry.st_mode)) {
            // A game file kept aside that is a named pipe or a device would hang the copy.
            if (kind == CopyKind::Backup &&
                refusedKind(platform::entryKindOf(entry), 0))
                m_plan.Problems.push_back(
                    notRegularProblem(source, platform::entryKindOf(entry)));
            return;
        }
        // A package file that is a link to somewhere else would copy that file into the game.
        if (kind == CopyKind::Install && !m_package.empty() &&
            source.starts_with(m_in.PackageDir)) {
            if (!isInside(realPath(*hostSource), m_package)) {
                m_plan.Problems.push_back("Unsafe file name \"" +
                                          source.substr(m_in.PackageDir.size()) +
                                          "\": it leads out of the package; nothing was "
                                          "copied for it");
                return;
            }
        }
        const auto hostTarget = m_fs.resolve(target);
        if (!hostTarget) {
            m_plan.Problems.push_back("Cannot write file \"" + shown(target) +
                                      "\": its drive is not mapped in the Wine prefix");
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
        PlannedCopy copy;
        copy.Source = source;
        copy.HostSource = *hostSource;
        copy.Size = static_cast<std::uint64_t>(entry.st_size);
        copy.File.Target = target;
        copy.File.HostTarget = *hostTarget;
        copy.File.Kind = kind;
        struct stat existing = {};
        copy.File.Existed = ::lstat(hostTarget->c_str(), &existing) == 0;
        // Anything but a file or a folder at the target is refused before anything changes:
        // the record's kept copy of a named pipe would block the run for ever.
        if (m_refused.contains(key))
            return;
        SeenTarget seen;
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
        PlannedCopy& earlier = m_plan.Copies[slot->second];
        if (kind == CopyKind::Backup)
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
    std::unordered_map<std::string, std::filesystem::path> m_realFolders;
    std::unordered_map<std::string, std::filesystem::path> m_realFiles;
    InstallPlan m_plan;
    std::unordered_map<std::string, std::size_t> m_slots;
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
                                        const std::filesystem::path& host, SeenTarget& seen)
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

InstallPlan planInstallation(const platform::FileSystem& fileSystem, const InstallInput& input)
{
    return Planner(fileSystem, input).run();
}

} // namespace install
