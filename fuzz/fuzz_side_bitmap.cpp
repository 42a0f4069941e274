// SPDX-License-Identifier: MIT
// The check of setup.bmp from arbitrary bytes: it reads nothing outside the file, and a file
// it accepts stays accepted with bytes after it (a reader ignores them).

#include "FuzzCheck.h"

#include "package/SideBitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file = fuzzcheck::bytesOf(data, size);
    // A copy of its own, so that ASan sees a read past the end.
    const std::string exact(file);
    if (package::holdsWholeBitmap(exact))
        fuzzcheck::require(package::holdsWholeBitmap(exact + std::string(64, '\0')),
                           "a whole bitmap with bytes after it is refused");
    return 0;
}
