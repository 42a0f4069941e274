// SPDX-License-Identifier: MIT
#include "package/PackageName.h"

#include <gtest/gtest.h>

TEST(PackageName, StaysInsideItsFolder)
{
    using namespace std::string_view_literals;
    const std::pair<std::string_view, bool> cases[] = {
        {"body.bmp", true},
        {"", true},
        {"decals\\a.bmp", true},
        {"a..b.bmp", true},
        {"..", false},
        {"..\\x", false},
        {"a/../../x", false},
        {"a\\..", false},
        {"\\x.bmp", false},
        {"/etc/passwd", false},
        {"C:x.bmp", false},
        {"D:\\x.bmp", false},
        // Found by fuzzing undo manifests: the path is looked up only up to its NUL.
        {"..\0x"sv, false},
        {"a\\..\0x"sv, false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(package::isSafePackageName(name), safe) << name;
}
