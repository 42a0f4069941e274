#include "cli/CommandLine.h"

#include "cli/HelpVerb.h"
#include "cli/HistoryVerb.h"
#include "cli/UndoVerb.h"
#include "gamefolder/RegistryPreset.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "undo/UndoFolder.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace cli {

namespace {

enum class Verb
{
    None,
    Undo,
    History,
    Help
};

struct Options
{
    Verb Chosen = Verb::None;
    int UndoFrom = 0;
    std::optional<std::string> Game;
    bool Force = false;
};

bool isNumber(const std::string& text, int& number)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && last == end && number > 0;
}

// Fills options; answers the complaint about the arguments, empty when they are understood.
std::string parse(const std::vector<std::string>& arguments, Options& options)
{
    const auto setVerb = [&options](Verb verb) {
        if (options.Chosen != Verb::None && options.Chosen != verb)
            return false;
        options.Chosen = verb;
        return true;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--undo") {
            if (!setVerb(Verb::Undo))
                return "give only one of --undo, --history and --help";
            if (i + 1 < arguments.size() && isNumber(arguments[i + 1], options.UndoFrom))
                ++i;
        } else if (argument == "--history") {
            if (!setVerb(Verb::History))
                return "give only one of --undo, --history and --help";
        } else if (argument == "--help") {
            if (!setVerb(Verb::Help))
                return "give only one of --undo, --history and --help";
        } else if (argument == "--force") {
            options.Force = true;
        } else if (argument == "--game" || argument.starts_with("--game=")) {
            if (argument == "--game" && i + 1 == arguments.size())
                return "--game needs the game folder after it";
            options.Game = argument == "--game" ? arguments[++i] : argument.substr(7);
            if (options.Game->empty())
                return "--game needs the game folder after it";
        } else {
            return "unknown argument \"" + argument + "\"";
        }
    }
    if (options.Chosen == Verb::None)
        return "say what to do: --undo, --history or --help";
    if (options.Force && options.Chosen != Verb::Undo)
        return "--force goes with --undo only";
    return {};
}

} // namespace

bool isCommandLine(const std::vector<std::string>& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument == "--undo" || argument == "--history" || argument == "--help" ||
               argument == "--force" || argument == "--game" || argument.starts_with("--game=");
    });
}

int runCommandLine(const std::vector<std::string>& arguments, const CommandContext& context)
{
    Options options;
    if (const std::string complaint = parse(arguments, options); !complaint.empty()) {
        context.Err << "carinstaller: " << complaint << "\nTry carinstaller --help\n";
        return 2;
    }
    if (options.Chosen == Verb::Help)
        return HelpVerb(context.Out).execute();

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
