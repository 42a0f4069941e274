#include "cli/HelpVerb.h"

#include <ostream>

namespace cli {

int HelpVerb::execute() const
{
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
             "  -h, --help   Show this text.\n"
             "  --version    Show the program's name and version.\n"
             "\n"
             "  --game DIR   The game folder. Without it, the folder that the game's registry\n"
             "               entry names, as the wizard finds it.\n"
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
             "undone, 2 for arguments that are not understood.\n";
    return 0;
}

} // namespace cli
