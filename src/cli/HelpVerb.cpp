// SPDX-License-Identifier: MIT
#include "cli/HelpVerb.h"

#include <ostream>

namespace cli {

// Writes the synopsis and then the full explanation to the stream given to the constructor. The
// object keeps only a reference to it, so the stream must outlive the verb; the method can be
// const because it changes the stream and no member. The whole text is fixed: the range of car
// rows, the default choices, the languages and the exit statuses are typed out here and derived
// from nothing, so a changed option needs an edit here by hand, and one in HelpVerb::Usage as well
// if the synopsis names it.
int HelpVerb::execute() const
{
    // Usage ends with its own line break, so the "\n" after it makes an empty line. Everything
    // from there to the semicolon is one string, because the compiler joins neighbouring literals:
    // a line that loses its closing \n runs into the next one. Options start at column 2, the
    // choices of --install at column 4, and explanations at column 15; where an option is too long
    // for that, its explanation follows on the same line and the continuation lines return to
    // column 15. The doubled backslash in tables\\vehicles.bin prints as one.
    m_out << Usage
          << "\n"
             "Started without these options, the installation wizard opens; it takes Qt's\n"
             "own options (-platform, -display, -style ...) and ignores other arguments.\n"
             "\n"
             "  --undo       Undo the newest installation: every game file it replaced gets\n"
             "               its previous content back, every file it created is removed,\n"
             "               and the car list returns to what it was before.\n"
             "  --undo N     Undo installation N and every newer one, newest first.\n"
             "  --history    List the installations that can be undone, newest first:\n"
             "               number, date, mod car, replaced cars, files replaced and created.\n"
             "  --where      List every place the game was looked for and what was found\n"
             "               there, the Wine prefix chosen and why, and the game folder the\n"
             "               wizard presets; exit status 1 when that folder is not there.\n"
             "  --install    Install the package that lies beside the program, as the wizard's\n"
             "               finishing button does, and list every file written. Its choices:\n"
             "    --car N | --car NAME  The stock car to replace: its row in the car list\n"
             "               (0 to 207) or its name in the language of --language, letter case\n"
             "               aside. Given twice or more: every car named, as the multiple\n"
             "               selection does. A make header is no car.\n"
             "    --backup   Keep the stock models in install_backup first (only when the game\n"
             "               folder has them; otherwise a note and no backup).\n"
             "    --sounds, --backup-sounds  Install the package's sounds; keep the stock ones.\n"
             "    --vehicles, --backup-vehicles  The same for tables\\vehicles.bin.\n"
             "    --color NAME   A colour variant of the folder color (default Standard).\n"
             "    --model NAME   An alternative model of the folder cars (default Standard).\n"
             "    --addon N=NAME The choice for add-on colour question N, 1 to 4 (Standard).\n"
             "    --language de|en|cs|fr  The car names of --car and the car list (de).\n"
             "    --create   Make the game folder when it is not there (it gets no car list),\n"
             "               or install into a folder that has no models folder yet.\n"
             "    --dry-run  Change nothing: check the installation and print what it would\n"
             "               write, make and back up, the car list before and after, the\n"
             "               texture lists, and what the undo record keeps.\n"
             "  --check      List every problem a player would meet in the package beside the\n"
             "               program, or the one --package DIR names, each an error or a\n"
             "               warning; exit status 1 when there is an error.\n"
             "  -h, --help   Show this text.\n"
             "  --version    Show the program's name and version.\n"
             "\n"
             "  --game DIR   The game folder. Without it, the folder that the game's registry\n"
             "               entry names, as the wizard finds it. An installation goes only\n"
             "               into a folder that has a models folder (or with --create); the\n"
             "               root, the home folder and the system's folders are refused.\n"
             "  --force      Undo also files that were changed since their installation.\n"
             "               Without it such files are listed and nothing is undone.\n"
             "\n"
             "Environment:\n"
             "  WINEPREFIX   The Wine prefix whose registry entry names the game folder and\n"
             "               whose drives the game folder's path uses. Without it, of the\n"
             "               prefixes of Wine, Steam, Heroic, Lutris, Bottles and CrossOver\n"
             "               that hold the game's entry, the most recently written one whose\n"
             "               game folder is there, else the first; ~/.wine when none holds it\n"
             "               (--where shows the search).\n"
             "  QT_QPA_PLATFORM  The Qt platform of the wizard's windows. Unset: xcb (X11,\n"
             "               also through XWayland), and wayland where that cannot start.\n"
             "               xcb is the fall-back when the one named cannot start.\n"
             "\n"
             "Exit status: 0 when it worked, 1 when nothing or not everything could be\n"
             "installed or undone, 2 for arguments that are not understood or that the\n"
             "package or the car list cannot take (no such car, colour or model).\n";
    // Showing the help counts as having worked, in line with the exit statuses that the text
    // lists. A complaint about the arguments prints Usage without going through this method, so
    // the 0 here does not stand in the way of its status 2.
    return 0;
}

} // namespace cli
