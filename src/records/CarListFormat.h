// SPDX-License-Identifier: MIT
#pragma once

#include "records/CarListRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace records {

/// The bytes of a car list file: "LVF", the row count, then per row its sub-item count, image
/// index, caption and sub-items, every count and length an unsigned 16-bit and the index a
/// signed 32-bit little-endian number. Throws std::length_error when a count or a text does
/// not fit its 16 bits, rather than write a file that reads back as something else.
std::string encodeCarList(const std::vector<CarListRow>& rows);

enum class CarListDecode
{
    Complete,
    /// Shorter than three bytes, or not starting with "LVF": no rows.
    NotListViewFile,
    /// Ends inside its declared content: the rows read whole, the partial one dropped.
    Damaged
};

struct DecodedCarList
{
    CarListDecode Status = CarListDecode::Complete;
    std::vector<CarListRow> Rows;
};

/// Reads the rows of a car list file. A text ends at its first zero byte; bytes after the last
/// counted row are ignored; a file that ends right after "LVF" is an empty list.
DecodedCarList decodeCarList(std::string_view bytes);

} // namespace records
