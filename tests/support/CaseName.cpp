// SPDX-License-Identifier: MIT
#include "CaseName.h"

namespace testsupport {

std::string caseName(std::string_view description)
{
    std::string name;
    bool gap = false;
    for (const char c : description) {
        if (c == '\'')
            continue;
        const bool kept =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!kept) {
            // A gap is only noted here and written before the next kept character, so runs at
            // either end leave nothing: " a - b!" gives "a_b".
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '_';
        gap = false;
        name += c;
    }
    return name;
}

} // namespace testsupport
