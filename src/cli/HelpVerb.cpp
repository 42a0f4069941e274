#include "cli/HelpVerb.h"

#include <ostream>

namespace cli {

int HelpVerb::execute() const
{
    m_out << "Usage: carinstaller [--undo [N] | --history | --help] [--game DIR] [--force]\n"
             "\n"
             "Started without these arguments, the installation wizard opens.\n"
             "\n"
             "  --undo       Undo the newest installation: every game file it replaced gets\n"
             "               its previous content back, every file it created is removed,\n"
             "               and the car list returns to what it was before.\n"
             "  --undo N     Undo installation N and every newer one, newest first.\n"
             "  --history    List the installations that can be undone, newest first:\n"
             "               number, date, mod car, replaced cars, files replaced and created.\n"
             "  --help       Show this text.\n"
             "\n"
             "  --game DIR   The game folder. Without it, the folder that the game's registry\n"
             "               entry names, as the wizard finds it.\n"
             "  --force      Undo also files that were changed since their installation.\n"
             "               Without it such files are listed and nothing is undone.\n"
             "\n"
             "Exit status: 0 when it worked, 1 when nothing or not everything could be\n"
             "undone, 2 for arguments that are not understood.\n";
    return 0;
}

} // namespace cli
