// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/RowKind.h"

#include <string_view>

namespace catalogue {

struct SoundSet;

/// One row of the built-in table. Header and separator rows have empty names and no sound set.
struct CatalogRow
{
    RowKind Kind;
    std::string_view PrimaryModel;
    std::string_view SecondaryModel;
    std::string_view CrashModel;
    const SoundSet* Sounds;
};

} // namespace catalogue
