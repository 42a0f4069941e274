// SPDX-License-Identifier: MIT
#include "gamefolder/RegistryPresetSearch.h"

#include "platform/FileSystem.h"
#include "platform/WineRegistryFile.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace gamefolder {

namespace {

using Step = launchers::PrefixSearchStep;

bool usable(const PrefixLook& look)
{
    return look.Finding == PrefixFinding::FolderFound;
}

bool holdsKey(const PrefixLook& look)
{
    // Relies on the order of PrefixFinding: the findings before NoValue mean that the key is
    // absent, those from NoValue on that it is there. A new finding has to be placed on the
    // matching side.
    return look.Finding >= PrefixFinding::NoValue;
}

// Zero takes the singular, so the results read "no library", "1 library" and "3 libraries".
std::string counted(std::size_t count, const char* one, const char* many)
{
    if (count == 0)
        return std::string("no ") + one;
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string prefixLookText(const PrefixLook& look)
{
    // Folder is unset for the findings reached before a value was accepted; the cases below that
    // print it come only after one was.
    const std::string folder = look.Preset.Folder.value_or(platform::Utf8Text()).str();
    switch (look.Finding) {
    case PrefixFinding::NoFolder:
        return "no folder";
    case PrefixFinding::NoRegistry:
        return "no system.reg";
    case PrefixFinding::NoKey:
        return "no key";
    case PrefixFinding::NoValue:
        return "the key, without a folder value";
    case PrefixFinding::Refused:
        return "the key, its value refused (" + look.Preset.Refusal.value_or("") + ")";
    case PrefixFinding::FolderMissing:
        // lookIntoPrefix leaves FolderMissing for an empty folder text as well, so the two cases
        // are told apart here.
        if (folder.empty())
            return "the key, its value without a backslash (an empty folder)";
        return "the key and its folder " + folder + ", the folder missing";
    case PrefixFinding::NoModels:
        return "the key and its folder " + folder + ", which has no models folder";
    case PrefixFinding::FolderFound:
        return "the key and its folder " + folder;
    }
    return {};
}

std::string prefixStepText(const Step& step)
{
    const std::string place = step.Launcher + " " + step.Path.string() + ": ";
    switch (step.What) {
    // Leaves the switch for the empty text at the end: a prefix is described through its look by
    // prefixLookText instead.
    case Step::Kind::Prefix:
        break;
    case Step::Kind::NoFolder:
        return place + "no folder";
    case Step::Kind::NoFile:
        return place + "no file";
    case Step::Kind::Unreadable:
        return place + "cannot be read, passed over";
    case Step::Kind::LibraryList:
        return place + counted(step.Count, "library", "libraries");
    case Step::Kind::GameFile:
        return place + "names " + counted(step.Count, "prefix", "prefixes");
    case Step::Kind::SameLibrary:
        return place + "the same library as " + step.Same.string();
    case Step::Kind::Library:
        return place + "a library";
    case Step::Kind::Unreachable:
        return place + "a listed library that is not reachable (a drive not mounted?), passed over";
    }
    return {};
}

namespace {

std::string reasonText(const GamePrefixSearch& search)
{
    // The search keeps no count of the usable prefixes, so it is taken again from Looks; only the
    // NewestWithFolder text uses it.
    std::size_t withFolder = 0;
    for (const PrefixLook& look : search.Looks)
        withFolder += usable(look) ? 1 : 0;
    switch (search.Reason) {
    case PrefixReason::Variable:
        return "as $WINEPREFIX names it";
    case PrefixReason::OnlyWithFolder:
        return "the only one whose game folder is there";
    case PrefixReason::NewestWithFolder:
        return "the most recently written system.reg of the " + std::to_string(withFolder) +
               " whose game folder is there";
    case PrefixReason::FirstWithKey:
        return "the first that holds the key; none names a game folder that is there";
    case PrefixReason::NoKey:
        return "as no prefix holds the key";
    }
    return {};
}

} // namespace

PrefixLook lookIntoPrefix(const std::filesystem::path& prefix, std::string launcher)
{
    PrefixLook look{prefix, std::move(launcher), PrefixFinding::NoFolder, {}, {}};
    const auto file = prefix / "system.reg";
    // Parsed once and used for both the key test and the preset below.
    const auto registry = platform::WineRegistryFile::read(file);
    std::error_code error;
    // The disk is asked about the folder and the file only when the key was not found, to tell the
    // three reasons apart.
    if (!registryHoldsGameKey(registry)) {
        if (!std::filesystem::is_directory(prefix, error))
            look.Finding = PrefixFinding::NoFolder;
        else if (!std::filesystem::exists(file, error))
            look.Finding = PrefixFinding::NoRegistry;
        else
            look.Finding = PrefixFinding::NoKey;
        return look;
    }
    // Failure does not throw here: the time is then the smallest file time, which ranks this
    // prefix behind the others when the newest is sought.
    look.Written = std::filesystem::last_write_time(file, error);
    look.Preset = readRegistryPreset(registry);
    if (look.Preset.Refusal) {
        look.Finding = PrefixFinding::Refused;
        return look;
    }
    if (!look.Preset.Folder) {
        look.Finding = PrefixFinding::NoValue;
        return look;
    }
    // Set ahead of the checks, so that it stands both for an empty folder text and for a folder
    // that is not there.
    look.Finding = PrefixFinding::FolderMissing;
    if (look.Preset.Folder->empty())
        return look;
    // The folder as the wizard would reach it: through this prefix's drive letters.
    platform::FileSystem fileSystem(prefix, std::filesystem::current_path(error));
    const std::string folder = fileSystem.wizardPathOfText(*look.Preset.Folder);
    // "models" is appended without a separator, so the path has to keep the closing backslash that
    // every non-empty preset folder has.
    if (fileSystem.folderExists(folder))
        look.Finding = fileSystem.folderExists(folder + "models") ? PrefixFinding::FolderFound
                                                                  : PrefixFinding::NoModels;
    return look;
}

GamePrefixSearch searchGamePrefix(const char* winePrefixVariable, const std::filesystem::path& home)
{
    // A variable that is set but empty counts as unset. When it decides, Steps stays empty and
    // ChosenLook keeps its default 0, the place of the only look.
    if (winePrefixVariable && *winePrefixVariable) {
        GamePrefixSearch search;
        search.Chosen = winePrefixVariable;
        search.Reason = PrefixReason::Variable;
        search.Looks.push_back(lookIntoPrefix(search.Chosen, "$WINEPREFIX"));
        return search;
    }
    return searchGamePrefixIn(launchers::searchWinePrefixes(home), home);
}

GamePrefixSearch searchGamePrefixIn(std::vector<Step> steps, const std::filesystem::path& home)
{
    GamePrefixSearch search;
    search.Steps = std::move(steps);
    for (const Step& step : search.Steps) {
        // Looks has its own numbering: the steps prefix, missing file, prefix give looks 0 and 1.
        // ChosenLook is therefore an index into Looks and not into Steps.
        if (step.What == Step::Kind::Prefix)
            search.Looks.push_back(lookIntoPrefix(step.Path, step.Launcher));
    }

    const auto& looks = search.Looks;
    // An index equal to looks.size() stands for "none so far", here and in the fallback below.
    std::size_t best = looks.size();
    std::size_t withFolder = 0;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (!usable(looks[i]))
            continue;
        ++withFolder;
        // The strict comparison keeps the earlier prefix on a tie: usable looks written at 5, 9
        // and 9 choose index 1.
        if (best == looks.size() || looks[i].Written > looks[best].Written)
            best = i;
    }
    if (withFolder > 0) {
        search.Reason =
            withFolder == 1 ? PrefixReason::OnlyWithFolder : PrefixReason::NewestWithFolder;
    } else {
        // Without a match find_if returns the end, whose distance is looks.size(), so the test
        // below recognises that no prefix holds the key.
        best = static_cast<std::size_t>(std::find_if(looks.begin(), looks.end(), holdsKey) -
                                        looks.begin());
        search.Reason = PrefixReason::FirstWithKey;
    }
    if (best == looks.size()) {
        // ~/.wine is the search's first prefix: its look is there too.
        search.Reason = PrefixReason::NoKey;
        search.Chosen = home / ".wine";
        best = 0;
    } else {
        search.Chosen = looks[best].Prefix;
    }
    search.ChosenLook = best;
    return search;
}

std::filesystem::path chooseGamePrefix(const char* winePrefixVariable,
                                       const std::filesystem::path& home)
{
    // Returns the variable's path without reading any registry, as the choice does not depend on
    // what that prefix holds.
    if (winePrefixVariable && *winePrefixVariable)
        return winePrefixVariable;
    return chooseGamePrefixIn(launchers::searchWinePrefixes(home), home).Prefix;
}

// Gets the same prefix as searchGamePrefixIn while parsing fewer registries: it sorts by file time
// first and stops at the first usable look. A change to the ranking in one has to be made in the
// other too.
PrefixLook chooseGamePrefixIn(const std::vector<Step>& steps, const std::filesystem::path& home)
{
    struct Candidate
    {
        // Points into the caller's steps, which outlive the call. Its address also records the
        // search order, which the sort below gives up.
        const Step* Place;
        std::filesystem::file_time_type Written;
    };
    std::vector<Candidate> candidates;
    for (const Step& step : steps) {
        if (step.What != Step::Kind::Prefix)
            continue;
        std::error_code error;
        // Only the file's time is asked for here; the registries are parsed later, one by one, in
        // sorted order.
        const auto written = std::filesystem::last_write_time(step.Path / "system.reg", error);
        // Without a system.reg a prefix holds no key.
        if (!error)
            candidates.push_back({&step, written});
    }
    // Newest first, search order on a tie: the first usable one is the one the whole search
    // chooses.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Written > b.Written; });
    // Filled newest first, but the fallback goes by search order, so each look keeps its step
    // pointer and the smallest one wins. If the steps at 0 and 4 hold the key and 4 is newer, 0 is
    // still chosen.
    std::vector<std::pair<const Step*, PrefixLook>> withKey;
    for (const Candidate& candidate : candidates) {
        PrefixLook look = lookIntoPrefix(candidate.Place->Path, candidate.Place->Launcher);
        if (usable(look))
            return look;
        if (holdsKey(look))
            withKey.emplace_back(candidate.Place, std::move(look));
    }
    if (withKey.empty()) {
        // Built without looking into ~/.wine, so the finding is NoKey even when that folder does
        // not exist.
        PrefixLook wine{home / ".wine", "Wine", PrefixFinding::NoKey, {}, {}};
        return wine;
    }
    // The steps lie in search order in one vector.
    return std::min_element(withKey.begin(), withKey.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; })
        ->second;
}

std::string chosenPrefixText(const GamePrefixSearch& search)
{
    return search.Chosen.string() + ", " + reasonText(search);
}

} // namespace gamefolder
