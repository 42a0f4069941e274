// SPDX-License-Identifier: MIT
#include "package/PackageName.h"

#include <string>

namespace package {

bool isSafePackageName(std::string_view name)
{
    if (!name.empty() && (name.front() == '\\' || name.front() == '/'))
        return false;
    // A Windows path ends at a NUL: "..<NUL>x" would be looked up as "..", one step out.
    if (name.find('\0') != std::string_view::npos)
        return false;
    // "C:x" is relative to drive C's current folder, not to ours: any colon names a drive or
    // a stream, neither of which a package file may do.
    if (name.find(':') != std::string_view::npos)
        return false;
    while (!name.empty()) {
        const auto end = name.find_first_of("\\/");
        if (name.substr(0, end) == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        name.remove_prefix(end + 1);
    }
    return true;
}

// A name from the package as Windows and Wine take it: a part that ends in a single dot loses
// that dot, and the last part loses all its trailing dots and blanks ("tex1.bmp." and
// "tex1.bmp " are "tex1.bmp").
std::string windowsName(std::string_view name)
{
    std::string mapped;
    while (true) {
        const auto end = name.find_first_of("\\/");
        std::string part(name.substr(0, end));
        const bool last = end == std::string_view::npos;
        if (part != "." && part != "..") {
            if (last) {
                while (!part.empty() && (part.back() == '.' || part.back() == ' '))
                    part.pop_back();
            } else if (part.size() > 1 && part.back() == '.' && part[part.size() - 2] != '.') {
                // One dot, not a name of dots: "decals." is "decals", "..." stays.
                part.pop_back();
            }
        }
        mapped += part;
        if (last)
            return mapped;
        mapped += name[end];
        name.remove_prefix(end + 1);
    }
}

} // namespace package
