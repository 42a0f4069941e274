// SPDX-License-Identifier: MIT
#include "cli/ListCarsVerb.h"

#include "catalogue/Catalogue.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace cli {

namespace {

// Prints the catalogue as a table in two passes over the names: the first finds the widest name,
// the second writes one line a row, padded to that width. The kind words returned here share one
// length, which keeps the columns after them aligned.
const char* kindText(catalogue::RowKind kind)
{
    switch (kind) {
    case catalogue::RowKind::Car:
        return "car        ";
    case catalogue::RowKind::MakeHeader:
        return "make header";
    case catalogue::RowKind::Separator:
        return "separator  ";
    }
    return "";
}

} // namespace

int ListCarsVerb::execute(lang::Language language) const
{
    const auto& names = catalogue::displayNames(language);
    // One Windows-1252 byte is one character: the names line up by their byte counts.
    std::size_t width = 0;
    for (const std::string_view name : names)
        width = std::max(width, name.size());
    for (int row = 0; row < catalogue::CatalogRowCount; ++row) {
        const std::string_view name = names[static_cast<std::size_t>(row)];
        const std::string number = std::to_string(row);
        const std::string model = catalogue::entryOfRow(row).PrimaryModel;
        // Row 7 gets two blanks before its number. The std::min keeps the unsigned subtraction
        // from wrapping round should a number have more than three digits.
        m_out << std::string(3 - std::min<std::size_t>(3, number.size()), ' ') << number << "  "
              << kindText(catalogue::rowKind(row)) << "  " << platform::cp1252ToUtf8(name)
              << std::string(width - name.size(), ' ') << "  " << (model.empty() ? "-" : model)
              << "\n";
    }
    return 0;
}

} // namespace cli
