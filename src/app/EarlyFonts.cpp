// SPDX-License-Identifier: MIT
#include "app/EarlyFonts.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <langinfo.h>

std::jthread readFontConfigurationEarly()
{
    // The application object sets the locale from the environment, which no thread may run
    // beside: it is set here, before the thread starts, and setting it again changes nothing.
    std::setlocale(LC_ALL, "");
    // Qt releases after 6.4 go further there: a locale whose character set is not UTF-8 is
    // switched to a UTF-8 one. A UTF-8 locale stays as it is in every Qt 6, so only then
    // does the thread start; otherwise the configuration is read at the first use of a font.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        return {};
    // On X11 the application object also takes a desktop's start-up id out of the
    // environment, which would change it under the thread's reading of it: with an id, the
    // configuration is read at the first use of a font as usual.
    if (std::getenv("DESKTOP_STARTUP_ID"))
        return {};
    return std::jthread([] { FcInit(); });
}
