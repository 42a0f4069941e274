// SPDX-License-Identifier: MIT
#pragma once

namespace catalogue {

/// What a catalogue row is; the same at one index in the table and in every display list.
enum class RowKind
{
    MakeHeader,
    Separator,
    Car
};

} // namespace catalogue
