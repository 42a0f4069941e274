#include "install/PackageName.h"

namespace install {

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

} // namespace install
