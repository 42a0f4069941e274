// SPDX-License-Identifier: MIT
#include "cli/CommandLine.h"

#include "cli/CheckVerb.h"
#include "cli/GameArgument.h"
#include "cli/HelpVerb.h"
#include "cli/HistoryVerb.h"
#include "cli/InstallVerb.h"
#include "cli/ProgramTitle.h"
#include "cli/UndoVerb.h"
#include "cli/WhereVerb.h"
#include "gamefolder/GameFolderSearch.h"
#include "gamefolder/RegistryPreset.h"
#include "package/PackageOptions.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/HomeFolder.h"
#include "undo/UndoFolder.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string_view>
#include <unistd.h>

namespace cli {

namespace {

// One call carries at most one verb. None means that none was given, which leaves the arguments to
// the wizard if parse has no complaint about them.
enum class Verb
{
    None,
    Undo,
    History,
    Where,
    Install,
    Check,
    Help,
    Version
};

// What parse gathers from the arguments. It may be half filled when parse answers a complaint, so
// its values count only after an empty answer.
struct Options
{
    Verb Chosen = Verb::None;
    // 0 stands for --undo without a number; isNumber accepts only numbers above 0, so the two
    // cannot be confused.
    int UndoFrom = 0;
    std::optional<std::string> Game;
    bool Force = false;
    InstallOptions Install;
    // The first option given that only --install takes, for the complaint when it stands alone.
    std::string InstallOnly;
    std::optional<std::string> Package;
    // --check's --format and --strict; the first of them given, for the complaint when it
    // stands alone.
    std::optional<CheckFormat> Format;
    bool Strict = false;
    std::string CheckOnly;
    // Arguments that are no options, such as a file a file manager passes.
    std::vector<std::string> Plain;
};

// The whole text must be a positive int: "3" passes, while "0", "-5", "3x" and a number too large
// for int do not. The number can be overwritten even when the answer is false, as "3x" leaves 3 in
// it. parse does not use that leftover, because it meets the same argument next and complains
// about it.
bool isNumber(const std::string& text, int& number)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && last == end && number > 0;
}

// The options that QApplication takes for itself, without their leading dash; Qt accepts them
// with one dash or two. A value follows as the next argument, or after "=" ("-style=fusion").
struct QtOption
{
    std::string_view Name;
    bool TakesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"testability", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
};

// Whether argument is one of Qt's options; sets takesNext when its value is the next argument.
bool isQtOption(const std::string& argument, bool& takesNext)
{
    std::string_view name = argument;
    // The two dashes are tried first; the other way round "--style" would become "-style" and
    // match no name in the table.
    if (name.starts_with("--"))
        name.remove_prefix(2);
    else if (name.starts_with('-'))
        name.remove_prefix(1);
    else
        return false;
    const std::size_t equals = name.find('=');
    const bool hasValue = equals != std::string_view::npos;
    if (hasValue)
        name = name.substr(0, equals);
    for (const QtOption& option : QtOptions) {
        // An option without a value does not match when one is attached, so "-reverse=1" ends in
        // parse as an unknown option. "-style=fusion" matches and leaves the next argument alone,
        // while "-style" alone sets takesNext, so that "fusion" after it is not taken for a stray
        // argument.
        if (option.Name == name && (option.TakesValue || !hasValue)) {
            takesNext = option.TakesValue && !hasValue;
            return true;
        }
    }
    return false;
}

const char* verbName(Verb verb)
{
    // There is no default case, so a compiler can warn when a new Verb has no name here. None
    // breaks out to the empty text.
    switch (verb) {
    case Verb::Undo:
        return "--undo";
    case Verb::History:
        return "--history";
    case Verb::Where:
        return "--where";
    case Verb::Install:
        return "--install";
    case Verb::Check:
        return "--check";
    case Verb::Help:
        return "--help";
    case Verb::Version:
        return "--version";
    case Verb::None:
        break;
    }
    return "";
}

// The flags that --install takes, and where each is kept.
std::optional<bool*> installFlag(const std::string& argument, InstallOptions& install)
{
    // The table is built anew on each call because its pointers lead into the caller's install;
    // the answered pointer is good only as long as that object lives.
    const std::pair<const char*, bool*> flags[] = {
        {"--dry-run", &install.DryRun},    {"--backup", &install.Backup},
        {"--sounds", &install.Sounds},     {"--backup-sounds", &install.BackupSounds},
        {"--vehicles", &install.Vehicles}, {"--backup-vehicles", &install.BackupVehicles},
        {"--create", &install.Create},
    };
    for (const auto& [name, flag] : flags) {
        // The match is exact, so a flag with a value, such as "--dry-run=1", is not found here and
        // ends in parse as an unknown option.
        if (argument == name)
            return flag;
    }
    return std::nullopt;
}

// The options of --install that take a value.
const std::set<std::string, std::less<>> installValues = {"--car", "--color", "--model", "--addon",
                                                          "--language"};

// "--name" of "--name" or "--name=value".
std::string optionName(const std::string& argument)
{
    if (!argument.starts_with("--"))
        return {};
    // Without "=" find answers npos and substr keeps the whole text. The cut is at the first "=",
    // so "--addon=3=Foo" gives "--addon" and the rest stays for takeValue.
    return argument.substr(0, argument.find('='));
}

// No value of an option begins with "--": "--car --game DIR" lacks the car, and must not take
// "--game" for its name (nor DIR for a stray argument).
bool isOptionLike(const std::string& value)
{
    return value.starts_with("--");
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; answers the complaint.
std::string takeValue(const std::vector<std::string>& arguments, std::size_t& i,
                      const std::string& name, std::string& value)
{
    // The caller must have got name from optionName of this same argument, so anything longer than
    // name continues with "=". For "--car=5", 7 characters against 5, the value starts at 6 and is
    // "5". The index moves only when the next argument is used up as the value, which keeps the
    // loop in parse from reading it again.
    const std::string& argument = arguments[i];
    if (argument.size() > name.size())
        value = argument.substr(name.size() + 1);
    else if (i + 1 < arguments.size() && !isOptionLike(arguments[i + 1]))
        value = arguments[++i];
    // Checks both forms at once: "--car=" leaves the value empty, "--car=--game" looks like an
    // option, and "--car" as the last argument never got a value.
    if (value.empty() || isOptionLike(value))
        return name + " needs a value after it";
    return {};
}

std::string setInstallValue(const std::string& name, std::string value, InstallOptions& install)
{
    // Keeps the first value and complains about a second, instead of letting the later one win
    // silently.
    const auto once = [&name, &value](std::optional<std::string>& into) -> std::string {
        if (into)
            return name + " is given twice";
        into = std::move(value);
        return {};
    };
    // The only option here that may be repeated; the cars are kept in the order given.
    if (name == "--car") {
        install.Cars.push_back(std::move(value));
        return {};
    }
    if (name == "--color")
        return once(install.Color);
    if (name == "--model")
        return once(install.Model);
    if (name == "--language")
        return once(install.Language);
    // --addon N=NAME
    const std::size_t equals = value.find('=');
    // Taking the number before testing equals is harmless: with npos substr answers the whole
    // value, and the next condition refuses it.
    const std::string number = value.substr(0, equals);
    // The number must be one digit from 1 to 4, which keeps the index below within 0 to 3. "3=Foo"
    // sets Addons[2] to "Foo"; "12=Foo", "5=Foo", "3=" and "Foo" are refused.
    if (equals == std::string::npos || number.size() != 1 || number[0] < '1' || number[0] > '4' ||
        equals + 1 == value.size())
        return "--addon takes N=NAME, N the question from 1 to 4, not \"" + value + "\"";
    std::optional<std::string>& addon = install.Addons[static_cast<std::size_t>(number[0] - '1')];
    if (addon)
        return "--addon " + number + " is given twice";
    // Everything after the first "=" is the name, so a name may contain "=" itself.
    addon = value.substr(equals + 1);
    return {};
}

// Fills options; answers the complaint about the arguments, empty when they are understood.
std::string parse(const std::vector<std::string>& arguments, Options& options)
{
    const auto setVerb = [&options](Verb verb) -> std::string {
        // The same verb again is tested first, so that "--undo --undo" is called a repetition and
        // not a choice between two verbs.
        if (options.Chosen == verb)
            return std::string(verbName(verb)) + " is given twice";
        if (options.Chosen != Verb::None)
            return "give only one of --undo, --history, --where, --install, --check, --help and "
                   "--version";
        options.Chosen = verb;
        return {};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string complaint;
        bool takesNext = false;
        // The order of the branches matters: the program's own options come first, then Qt's, then
        // anything else with a dash, and only what is left is a plain argument. Moving the dash
        // test up would turn known options into unknown ones.
        if (argument == "--undo") {
            complaint = setVerb(Verb::Undo);
            // The number is optional, so the next argument is used up only when it is one: "--undo
            // 2 --force" skips the 2, while "--undo --force" leaves --force for the next round.
            if (i + 1 < arguments.size() && isNumber(arguments[i + 1], options.UndoFrom))
                ++i;
        } else if (argument == "--history") {
            complaint = setVerb(Verb::History);
        } else if (argument == "--where") {
            complaint = setVerb(Verb::Where);
        } else if (argument == "--install") {
            complaint = setVerb(Verb::Install);
        } else if (argument == "--check") {
            complaint = setVerb(Verb::Check);
        } else if (const auto flag = installFlag(argument, options.Install)) {
            // The first star opens the optional, the second follows the pointer into
            // options.Install.
            if (**flag)
                complaint = argument + " is given twice";
            **flag = true;
            if (options.InstallOnly.empty())
                options.InstallOnly = argument;
        } else if (const auto name = optionName(argument); installValues.contains(name)) {
            std::string value;
            complaint = takeValue(arguments, i, name, value);
            // Runs only when takeValue found a value, so setInstallValue never gets an empty one
            // and the first complaint is not overwritten.
            if (complaint.empty())
                complaint = setInstallValue(name, std::move(value), options.Install);
            if (options.InstallOnly.empty())
                options.InstallOnly = name;
        } else if (name == "--package") {
            std::string value;
            complaint = takeValue(arguments, i, name, value);
            if (complaint.empty() && options.Package)
                complaint = "--package is given twice";
            options.Package = std::move(value);
        } else if (name == "--format") {
            std::string value;
            complaint = takeValue(arguments, i, name, value);
            if (complaint.empty() && options.Format)
                complaint = "--format is given twice";
            else if (complaint.empty() && value != "text" && value != "json")
                complaint = "--format takes text or json, not \"" + value + "\"";
            // Anything but "json" becomes Text here, a wrong value included, but that one already
            // has its complaint and parse answers it before the format is used.
            options.Format = value == "json" ? CheckFormat::Json : CheckFormat::Text;
            if (options.CheckOnly.empty())
                options.CheckOnly = name;
        } else if (argument == "--strict") {
            if (options.Strict)
                complaint = "--strict is given twice";
            options.Strict = true;
            if (options.CheckOnly.empty())
                options.CheckOnly = argument;
        } else if (argument == "--help" || argument == "-h") {
            complaint = setVerb(Verb::Help);
        } else if (argument == "--version") {
            complaint = setVerb(Verb::Version);
        } else if (argument == "--force") {
            if (options.Force)
                complaint = "--force is given twice";
            options.Force = true;
        } else if (argument == "--game" || argument.starts_with("--game=")) {
            if (options.Game)
                return "--game is given twice";
            // The end of the list is tested before arguments[++i] below, which would otherwise
            // read past it when --game comes last.
            if (argument == "--game" &&
                (i + 1 == arguments.size() || isOptionLike(arguments[i + 1])))
                return "--game needs the game folder after it";
            // 7 is the length of "--game=", so "--game=/games/x" gives "/games/x".
            options.Game = argument == "--game" ? arguments[++i] : argument.substr(7);
            if (options.Game->empty() || isOptionLike(*options.Game))
                return "--game needs the game folder after it";
        } else if (isQtOption(argument, takesNext)) {
            // Qt reads these itself when the wizard opens.
            if (takesNext && i + 1 < arguments.size())
                ++i;
        } else if (argument.starts_with('-')) {
            complaint = "unknown option \"" + argument + "\"";
        } else {
            // Kept rather than refused at once, since the verb that decides whether a plain
            // argument is allowed may still follow.
            options.Plain.push_back(argument);
        }
        if (!complaint.empty())
            return complaint;
    }
    // The checks from here on compare options with each other, so they wait until the loop has
    // seen everything: "--dry-run --install --car 5" is as good as the other order.
    if (!options.InstallOnly.empty() && options.Chosen != Verb::Install)
        return options.InstallOnly + " goes with --install only";
    if (options.Package && options.Chosen != Verb::Check)
        return "--package goes with --check only";
    if (!options.CheckOnly.empty() && options.Chosen != Verb::Check)
        return options.CheckOnly + " goes with --check only";
    // Without a verb the arguments would go to the wizard, so these two options are refused here
    // rather than dropped unnoticed.
    if (options.Chosen == Verb::None && (options.Game || options.Force))
        return "say what to do: --undo, --history, --install or --help";
    if (options.Chosen == Verb::Install) {
        if (options.Install.Cars.empty())
            return "--install needs the car to replace: --car N or --car NAME";
        if (options.Install.BackupSounds && !options.Install.Sounds)
            return "--backup-sounds goes with --sounds";
        if (options.Install.BackupVehicles && !options.Install.Vehicles)
            return "--backup-vehicles goes with --vehicles";
    }
    if (options.Game && options.Chosen == Verb::Check)
        return "--check looks at the package only: it takes no --game";
    if (options.Force && options.Chosen != Verb::Undo)
        return "--force goes with --undo only";
    if (options.Game && options.Chosen == Verb::Where)
        return "--where looks for the game folder itself: it takes no --game";
    // Plain arguments pass without a verb, where the wizard opens, and with --help and --version,
    // which ignore them. The other verbs would act without them, so the first one is named in a
    // complaint.
    if (!options.Plain.empty() && options.Chosen != Verb::None && options.Chosen != Verb::Help &&
        options.Chosen != Verb::Version)
        return "unknown argument \"" + options.Plain.front() + "\"";
    return {};
}

} // namespace

bool isCommandLine(const std::vector<std::string>& arguments)
{
    Options options;
    // A complaint counts as a command line too, so that a mistyped option is reported by
    // runCommandLine instead of opening the wizard. No arguments, or only Qt's such as "-style
    // fusion", answer false.
    return !parse(arguments, options).empty() || options.Chosen != Verb::None;
}

int runCommandLine(const std::vector<std::string>& arguments, const CommandContext& context)
{
    // Call this only when isCommandLine answered true for the same arguments: no branch here is
    // meant for Verb::None, and the last line runs the undo for whatever verb is left. The exit
    // code is 2 for arguments or a --game folder that are refused, 1 for a game folder that is
    // unknown or not there, and otherwise the verb's own answer.
    Options options;
    if (const std::string complaint = parse(arguments, options); !complaint.empty()) {
        context.Err << "carinstaller: " << complaint << "\n"
                    << HelpVerb::Usage << "Try carinstaller --help for what each option does.\n";
        return 2;
    }
    if (options.Chosen == Verb::Help)
        return HelpVerb(context.Out).execute();
    if (options.Chosen == Verb::Version) {
        context.Out << ProgramTitle << "\n";
        return 0;
    }
    if (options.Chosen == Verb::Where) {
        // SearchPrefix may be left unset by the caller, so it is tested before each call.
        if (!context.SearchPrefix) {
            context.Err << "carinstaller: --where cannot search here\n";
            return 1;
        }
        return WhereVerb(context.Out).execute(context.SearchPrefix());
    }

    if (options.Chosen == Verb::Check) {
        // Without --package the check looks at the package the context names; a relative --package
        // counts from the current directory.
        std::string packageDir = context.PackageDir;
        if (options.Package)
            packageDir =
                context.FileSystem.wizardFolderOf(std::filesystem::absolute(*options.Package));
        return CheckVerb(context.FileSystem, context.Out)
            .execute(packageDir, package::runningExecutable().filename().string(),
                     {options.Format.value_or(CheckFormat::Text), options.Strict});
    }

    std::string gameFolder;
    if (options.Game) {
        gameFolder = context.FileSystem.wizardPathOfText(
            platform::Utf8Text(absoluteGameText(*options.Game)));
        // --undo and --history only look at the folder, --install works in it, and --install
        // --create may also make it; refusedGameFolder judges the folder by that use.
        const GameUse use = options.Chosen != Verb::Install ? GameUse::Look
                            : options.Install.Create        ? GameUse::Create
                                                            : GameUse::Install;
        if (const std::string refused = refusedGameFolder(context.FileSystem, gameFolder, use);
            !refused.empty()) {
            context.Err << "carinstaller: " << refused << "\n";
            return 2;
        }
    } else {
        // The callback fills reason when it answers no folder; without a callback the reason stays
        // empty and the same message is printed.
        std::string reason;
        const auto preset = context.PresetGameFolder ? context.PresetGameFolder(reason)
                                                     : std::optional<std::string>();
        if (!preset) {
            context.Err << "carinstaller: the game folder is not known: " << reason
                        << "\nGive it with --game DIR\n";
            return 1;
        }
        gameFolder = *preset;
        // Which prefix the folder comes from, so that "no installation" is not a riddle; by the
        // folder a player can open.
        if (context.SearchPrefix) {
            std::error_code error;
            auto host = context.FileSystem.resolve(gameFolder);
            // weakly_canonical also takes a path whose last parts do not exist yet, and with the
            // error code it reports a failure instead of throwing. The text then falls back to
            // shownText, so this message cannot stop the verb.
            if (host)
                host = std::filesystem::weakly_canonical(*host, error);
            std::string shown =
                host && !error ? host->string() : context.FileSystem.shownText(gameFolder).str();
            if (host && shown.back() != '/')
                shown += '/';
            context.Out << "Game folder " << shown << ", from the Wine prefix "
                        << gamefolder::choicePrefixText(context.SearchPrefix()) << "\n";
        }
    }
    if (options.Chosen == Verb::Install) {
        // A game folder that is not there is the installation's own question (--create).
        const bool terminal = context.ErrIsTerminal;
        return InstallVerb(context.FileSystem, context.Out, context.Err, terminal)
            .execute(options.Install, context.PackageDir, gameFolder);
    }
    // --history and --undo are the verbs that get this far, and both need a folder that exists,
    // whether it came from --game or from the preset.
    if (!context.FileSystem.folderExists(gameFolder)) {
        context.Err << "carinstaller: there is no game folder "
                    << context.FileSystem.shownText(gameFolder).str() << "\n";
        return 1;
    }

    const undo::UndoFolder folder(context.FileSystem, gameFolder);
    if (options.Chosen == Verb::History)
        return HistoryVerb(context.Out, context.Err).execute(folder);
    return UndoVerb(context.Out, context.Err).execute(folder, options.UndoFrom, options.Force);
}

int runProgramCommandLine(const std::vector<std::string>& arguments)
{
    // The prefix, and in it the folder, that the wizard would preset.
    const gamefolder::GameFolderChoice search = gamefolder::chooseGameFolder(
        std::getenv("WINEPREFIX"), platform::homeFolder(), gamefolder::SearchDetail::Report);
    platform::FileSystem fileSystem(search.Prefix, std::filesystem::current_path());
    // Captures locals by reference, which holds because runCommandLine finishes before this
    // function returns.
    const auto preset = [&fileSystem, &search](std::string& reason) -> std::optional<std::string> {
        const gamefolder::RegistryPreset& found = search.Preset;
        // An empty folder name counts as none and goes on to a reason below, so an answered preset
        // always comes from a real entry.
        if (found.Folder && !found.Folder->empty())
            return fileSystem.wizardPathOfText(*found.Folder);
        const gamefolder::PrefixLook& chosen = search.Registry.Looks[search.Registry.ChosenLook];
        // A $WINEPREFIX that names no folder gets its own reason, ahead of the general ones,
        // because there the variable is what the player has to correct.
        if (search.Registry.Reason == gamefolder::PrefixReason::Variable &&
            chosen.Finding == gamefolder::PrefixFinding::NoFolder)
            reason = "$WINEPREFIX names " + search.Registry.Chosen.string() +
                     ", which is no folder, and no launcher's record names a game folder";
        else
            reason =
                (found.Refusal ? *found.Refusal + ", in the Wine prefix "
                               : "no registry entry of the game names one in the Wine prefix ") +
                gamefolder::choicePrefixText(search) + ", and no launcher's record does";
        return std::nullopt;
    };
    // Answers a copy of the finished search, so calling it again costs no new look at the
    // prefixes.
    const auto searched = [&search] { return search; };
    const std::string packageDir = package::packageDirOf(fileSystem, package::runningExecutable());
    // The terminal test is on the error stream alone, so sending the normal output to a file does
    // not change it.
    return runCommandLine(arguments, {fileSystem, std::cout, std::cerr, preset, searched,
                                      packageDir, ::isatty(STDERR_FILENO) == 1});
}

} // namespace cli
