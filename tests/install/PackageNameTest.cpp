/*
 * Runs a table of names through the package name check, with no files on disk.
 */
#include "install/PackageName.h"

#include <gtest/gtest.h>

TEST(PackageName, StaysInsideItsFolder)
{
    // Two dots are refused only as a whole path part, after either slash: "a..b.bmp" passes,
    // "a\.." fails though it leads back to the folder itself.
    const std::pair<const char*, bool> cases[] = {
        {"body.bmp", true},     {"", true},         {"decals\\a.bmp", true},
        {"a..b.bmp", true},     {"..", false},      {"..\\x", false},
        {"a/../../x", false},   {"a\\..", false},   {"\\x.bmp", false},
        {"/etc/passwd", false}, {"C:x.bmp", false}, {"D:\\x.bmp", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(install::isSafePackageName(name), safe) << name;
}
