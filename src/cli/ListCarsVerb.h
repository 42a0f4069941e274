// SPDX-License-Identifier: MIT
#pragma once

#include "lang/Language.h"

#include <iosfwd>

namespace cli {

/// carinstaller --list-cars: every row of the car catalogue, one a line: its number, its kind
/// (car, make header, separator), its display name in the language chosen and its main model
/// file ("-" for a row without one), in columns.
class ListCarsVerb final
{
public:
    explicit ListCarsVerb(std::ostream& out) : m_out(out) {}

    int execute(lang::Language language) const;

private:
    std::ostream& m_out;
};

} // namespace cli
