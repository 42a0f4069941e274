#include "cli/CommandLine.h"

#include "cli/HelpVerb.h"
#include "cli/HistoryVerb.h"
#include "cli/ProgramTitle.h"
#include "cli/UndoVerb.h"
#include "gamefolder/RegistryPreset.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "undo/UndoFolder.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string_view>

namespace cli {

namespace {

enum class Verb
{
    None,
    Undo,
    History,
    Help,
    Version
};

struct Options
{
    Verb Chosen = Verb::None;
    int UndoFrom = 0;
    std::optional<std::string> Game;
    bool Force = false;
    // Arguments that are no options, such as a file a file manager passes.
    std::vector<std::string> Plain;
};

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
        if (option.Name == name && (option.TakesValue || !hasValue)) {
            takesNext = option.TakesValue && !hasValue;
            return true;
        }
    }
    return false;
}

const char* verbName(Verb verb)
{
    switch (verb) {
    case Verb::Undo:
        return "--undo";
    case Verb::History:
        return "--history";
    case Verb::Help:
        return "--help";
    case Verb::Version:
        return "--version";
    case Verb::None:
        break;
    }
    return "";
}

// Fills options; answers the complaint about the arguments, empty when they are understood.
std::string parse(const std::vector<std::string>& arguments, Options& options)
{
    const auto setVerb = [&options](Verb verb) -> std::string {
        if (options.Chosen == verb)
            return std::string(verbName(verb)) + " is given twice";
        if (options.Chosen != Verb::None)
            return "give only one of --undo, --history, --help and --version";
        options.Chosen = verb;
        return {};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string complaint;
        bool takesNext = false;
        if (argument == "--undo") {
            complaint = setVerb(Verb::Undo);
            if (i + 1 < arguments.size() && isNumber(arguments[i + 1], options.UndoFrom))
                ++i;
        } else if (argument == "--history") {
            complaint = setVerb(Verb::History);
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
            if (argument == "--game" && i + 1 == arguments.size())
                return "--game needs the game folder after it";
            options.Game = argument == "--game" ? arguments[++i] : argument.substr(7);
            if (options.Game->empty())
                return "--game needs the game folder after it";
        } else if (isQtOption(argument, takesNext)) {
            // Qt reads these itself when the wizard opens.
            if (takesNext && i + 1 < arguments.size())
                ++i;
        } else if (argument.starts_with('-')) {
            complaint = "unknown option \"" + argument + "\"";
        } else {
            options.Plain.push_back(argument);
        }
        if (!complaint.empty())
            return complaint;
    }
    if (options.Chosen == Verb::None && (options.Game || options.Force))
        return "say what to do: --undo, --history or --help";
    if (options.Force && options.Chosen != Verb::Undo)
        return "--force goes with --undo only";
    if (!options.Plain.empty() && (options.Chosen == Verb::Undo || options.Chosen == Verb::History))
        return "unknown argument \"" + options.Plain.front() + "\"";
    return {};
}

} // namespace

bool isCommandLine(const std::vector<std::string>& arguments)
{
    Options options;
    return !parse(arguments, options).empty() || options.Chosen != Verb::None;
}

int runCommandLine(const std::vector<std::string>& arguments, const CommandContext& context)
{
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

    std::string gameFolder;
    if (options.Game) {
        gameFolder = context.FileSystem.wizardPathOfText(*options.Game);
    } else {
        std::string reason;
        const auto preset = context.PresetGameFolder ? context.PresetGameFolder(reason)
                                                     : std::optional<std::string>();
        if (!preset) {
            context.Err << "carinstaller: the game folder is not known: " << reason
                        << "\nGive it with --game DIR\n";
            return 1;
        }
        gameFolder = *preset;
    }
    if (!context.FileSystem.folderExists(gameFolder)) {
        context.Err << "carinstaller: there is no game folder "
                    << context.FileSystem.shownText(gameFolder) << "\n";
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
    platform::FileSystem fileSystem(gamefolder::findGamePrefix(), std::filesystem::current_path());
    const auto preset = [&fileSystem](std::string& reason) -> std::optional<std::string> {
        const gamefolder::RegistryPreset found =
            gamefolder::readRegistryPreset(fileSystem.winePrefix());
        if (found.Folder && !found.Folder->empty())
            return fileSystem.wizardPathOfText(*found.Folder);
        reason = found.Refusal ? *found.Refusal
                               : "the Wine prefix " + fileSystem.winePrefix().string() +
                                     " holds no registry entry of the game that names one";
        return std::nullopt;
    };
    return runCommandLine(arguments, {fileSystem, std::cout, std::cerr, preset});
}

} // namespace cli
