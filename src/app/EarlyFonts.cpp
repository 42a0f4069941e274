#include "app/EarlyFonts.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

std::jthread readFontConfigurationEarly()
{
    // One heap for every thread: a thread's own heap would hold the configuration in pages
    // of its own, beside the ones the main heap already has.
    mallopt(M_ARENA_MAX, 1);
    return std::jthread([] { FcInit(); });
}
