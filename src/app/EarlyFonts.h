// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

/// Reads the system's font configuration on a thread of its own and returns that thread.
/// Reading it (dozens of XML files) is the largest single cost of the first window with
/// text, and it does not need the display: started before the application object, it runs
/// while that connects to the display. Join the thread, when there is one, before the first
/// use of a font; a font used earlier would only read the configuration a second time.
/// Sets the locale from the environment, as the application object does; there is no
/// thread when the application object would change anything more the thread depends on.
std::jthread readFontConfigurationEarly();
