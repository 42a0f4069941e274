#include "app/EarlyFonts.h"

#include <clocale>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <malloc.h>

std::jthread readFontConfigurationEarly()
{
    // The application object sets the locale from the environment, which no thread may run
    // beside: it is set here, before the thread starts, and setting it again changes nothing.
    std::setlocale(LC_ALL, "");
    // On X11 the application object also takes a desktop's start-up id out of the
    // environment, which would change it under the thread's reading of it: with an id, the
    // configuration is read at the first use of a font as usual.
    if (std::getenv("DESKTOP_STARTUP_ID"))
        return {};
    // One heap for every thread: a thread's own heap would hold the configuration in pages
    // of its own, beside the ones the main heap already has.
    mallopt(M_ARENA_MAX, 1);
    return std::jthread([] { FcInit(); });
}
