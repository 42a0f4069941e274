/*
 * Checks the installer's command line at two levels. Most tests call cli::isCommandLine or
 * cli::runCommandLine inside the test process, directly or through the fixture's command(), and
 * compare the exit code and the text in string streams: 0 for success, 1 for a request that cannot
 * be met, 2 for arguments not understood. Where CARINSTALLER_PROGRAM is defined, a last test
 * starts the real program with a bare environment and reads its output from files. Its steps build
 * on each other: install, list, undo, then undo again with nothing left.
 */
#include "UndoFixture.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;

TEST(CommandLine, OnlyItsOwnArgumentsTurnTheWizardIntoTheCommandLine)
{
    EXPECT_FALSE(cli::isCommandLine({}));
    EXPECT_FALSE(cli::isCommandLine({"-platform", "offscreen"}));
    // "--undone" begins with "--undo", so a match on the beginning of the word would be wrong.
    EXPECT_FALSE(cli::isCommandLine({"--undone"}));
    EXPECT_TRUE(cli::isCommandLine({"--undo"}));
    // One argument of its own is enough, wherever it stands among those meant for the window
    // toolkit.
    EXPECT_TRUE(cli::isCommandLine({"-platform", "offscreen", "--history"}));
    // The form with '=' counts too, so the value has to be split off before the name is compared.
    EXPECT_TRUE(cli::isCommandLine({"--game=/x"}));
}

TEST_F(UndoFixture, ArgumentsThatAreNotUnderstoodExitWithTwoAndSaySo)
{
    // Each row pairs arguments with a piece of the complaint expected. "0" is refused as an
    // argument (exit 2), whereas a well-formed number without a record, such as 7 in the next
    // test, exits with 1.
    const struct
    {
        std::vector<std::string> arguments;
        const char* complaint;
    } cases[] = {
        {{"--force"}, "say what to do"},
        {{"--undo", "--history"}, "only one of"},
        {{"--history", "--force"}, "--force goes with --undo"},
        {{"--undo", "x"}, "unknown argument \"x\""},
        {{"--undo", "0"}, "unknown argument \"0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(command(c.arguments), 2);
        EXPECT_THAT(m_err.str(), HasSubstr(c.complaint));
        EXPECT_THAT(m_err.str(), HasSubstr("Try carinstaller --help"));
        EXPECT_EQ(m_out.str(), "");
    }
    std::ostringstream out, err;
    // --game comes last, so no value follows it.
    EXPECT_EQ(cli::runCommandLine({"--undo", "--game"}, {m_fs, out, err, {}}), 2);
    EXPECT_THAT(err.str(), HasSubstr("--game needs the game folder"));
}

TEST_F(UndoFixture, UndoWithoutRecordsOrWithoutAGameFolderFails)
{
    EXPECT_EQ(command({"--undo"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("no installation to undo"));

    // With one record present, the next failure is about the number 7 and not about an empty
    // history, which the check above needed.
    installRecorded("Flash GT");
    EXPECT_EQ(command({"--undo", "7"}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("there is no installation 7"));

    std::ostringstream out, err;
    // Takes the place of the search for the game folder: it finds none and gives a reason, which
    // must be printed ahead of the hint about --game.
    const auto noPreset = [](std::string& reason) {
        reason = "no registry entry";
        return std::optional<std::string>();
    };
    EXPECT_EQ(cli::runCommandLine({"--undo"}, {m_fs, out, err, noPreset}), 1);
    EXPECT_THAT(err.str(), HasSubstr("no registry entry\nGive it with --game DIR"));
    EXPECT_EQ(cli::runCommandLine({"--history", "--game", (m_root.path() / "none").string()},
                                  {m_fs, out, err, {}}),
              1);
    EXPECT_THAT(err.str(), HasSubstr("there is no game folder"));
    // Both runs above write to the same streams, so this one check shows that neither printed
    // anything as a normal result.
    EXPECT_EQ(out.str(), "");
}

TEST_F(UndoFixture, HelpNamesEveryArgument)
{
    std::ostringstream out, err;
    EXPECT_EQ(cli::runCommandLine({"--help"}, {m_fs, out, err, {}}), 0);
    for (const char* argument : {"--undo N", "--history", "--help", "--game DIR", "--force"})
        EXPECT_THAT(out.str(), HasSubstr(argument));
    EXPECT_EQ(err.str(), "");
}

#ifdef CARINSTALLER_PROGRAM
namespace {

struct ProgramRun
{
    // Stays -1 when the program could not be started; death by a signal gives -1 too.
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the program without a display, as from a terminal.
ProgramRun runProgram(const std::filesystem::path& scratch, std::vector<std::string> arguments)
{
    // Done before the pointers are taken, because inserting moves the strings that argv points
    // into.
    arguments.insert(arguments.begin(), CARINSTALLER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string home = "HOME=" + scratch.string();
    std::string prefix = "WINEPREFIX=" + (scratch / "prefix").string();
    // The whole environment of the program: no display is named, and the user's own home and Wine
    // prefix stay out of the test.
    char* envp[] = {home.data(), prefix.data(), nullptr};

    const auto out = scratch / "out.txt";
    const auto err = scratch / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncated at each start, so one run's output is not mixed with that of the run before in the
    // same scratch folder.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid, when the program has ended and its output is complete.
    run.Out = slurp(out);
    run.Err = slurp(err);
    return run;
}

} // namespace

TEST_F(UndoFixture, TheProgramUndoesWithoutADisplayInTheFolderThatTheRegistryNames)
{
    writeStockGame();
    // Taken before the installation, so that the comparison after the undo shows the game's files
    // back as they were.
    const auto stock = gameFiles();
    installRecorded("Flash GT");
    testsupport::TempFolder scratch;
    const std::string game = (m_root.path() / "game").string();

    const ProgramRun history = runProgram(scratch.path(), {"--history", "--game", game});
    EXPECT_EQ(history.Status, 0) << history.Err;
    EXPECT_THAT(history.Out, HasSubstr("1  "));
    EXPECT_THAT(history.Out, HasSubstr("Flash GT  replaces Car one (1)"));

    // Without --game: the folder that the game's registry entry names, C:\game\ here.
    scratch.write("prefix/system.reg",
                  "WINE REGISTRY Version 2\n#arch=win32\n\n[Software\\\\Quintrel\\\\Torvane] 1\n"
                  "\"idir\"=hex:43,3a,5c,67,61,6d,65,5c,00\n");
    scratch.makeFolder("prefix/dosdevices");
    std::filesystem::create_directory_symlink(m_root.path(),
                                              scratch.path() / "prefix/dosdevices/c:");
    // runProgram sets WINEPREFIX to "prefix" in the scratch folder, which is why the registry file
    // and the drive link were put there.
    const ProgramRun undo = runProgram(scratch.path(), {"--undo"});
    EXPECT_EQ(undo.Status, 0) << undo.Err;
    EXPECT_THAT(undo.Out, HasSubstr("Undid installation 1 (Flash GT)"));
    EXPECT_EQ(undo.Err, "");
    EXPECT_EQ(gameFiles(), stock);

    // The undo before used up the only record. The arguments are still valid, so the exit status
    // is 1 and not 2.
    const ProgramRun again = runProgram(scratch.path(), {"--undo", "--game", game});
    EXPECT_EQ(again.Status, 1);
    EXPECT_THAT(again.Err, HasSubstr("no installation to undo"));
    EXPECT_EQ(again.Out, "");
}
#endif
