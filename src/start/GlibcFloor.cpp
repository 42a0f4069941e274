// SPDX-License-Identifier: MIT
// Linked into the release's start program only, whose C++ runtime is linked statically: GCC 12's
// std::random_device calls arc4random when the C library it was built against has it (glibc
// 2.36), which would make the program refuse to load on glibc 2.35 (Ubuntu 22.04), the oldest
// C library the rest of the release folder runs with. This definition, from getrandom (glibc
// 2.25), is the one the static runtime binds to.
#include <cstddef>
#include <cstdint>
#include <sys/random.h>

extern "C" std::uint32_t arc4random()
{
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t read = ::getrandom(bytes + got, sizeof value - got, 0);
        if (read > 0)
            got += static_cast<std::size_t>(read);
    }
    return value;
}
