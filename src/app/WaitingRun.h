// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace staging {
class InstallProgress;
}

/// Runs work on a thread of its own while the calling thread, the window's, waits in a local
/// event loop and shows the work's progress on `shown` about 30 times a second. The window
/// touches nothing of the work until it has ended. What the work throws is thrown again here.
void runOffWindowThread(staging::InstallProgress& shown,
                        const std::function<void(staging::InstallProgress&)>& work);
