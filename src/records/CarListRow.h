// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace records {

/// One row of the car list: the installed mod car as caption, then the replaced stock car's
/// display name and its catalogue index as sub-items. Rows read from a file may carry any
/// number of sub-items and any image index; they are kept as read.
struct CarListRow
{
    std::string Caption;
    std::vector<std::string> SubItems;
    std::int32_t ImageIndex = 0;

    bool operator==(const CarListRow&) const = default;
};

} // namespace records
