// SPDX-License-Identifier: MIT
#include "package/CreditLine.h"

#include <algorithm>

namespace package {

namespace {

// Takes the text before the next comma and drops the comma and the character after it.
std::string takeField(std::string_view& rest)
{
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos) {
        std::string field(rest);
        // Emptying the rest makes the following fields come out empty.
        rest = {};
        return field;
    }
    std::string field(rest.substr(0, comma));
    // For "A," the comma is at 1 and the cut would be 3 of 2 characters; the limit keeps it within
    // the text.
    rest.remove_prefix(std::min(rest.size(), comma + 2));
    return field;
}

} // namespace

CreditLine parseCreditLine(std::string_view line)
{
    CreditLine credits;
    // Each call shortens line, so the order of these three statements decides which field gets
    // which text.
    credits.carName = takeField(line);
    credits.modder = takeField(line);
    credits.email = std::string(line);
    return credits;
}

CreditSplit splitCredits(std::string_view modderField, std::string_view emailField)
{
    CreditSplit split;
    // The whole fields are the default; a separator found below overwrites them. The two fields
    // are split independently, each at its first separator, so "A \xB7 B" gives the modder "A" and
    // the converter "B".
    split.modder = std::string(modderField);
    split.modderEmail = std::string(emailField);

    if (const auto at = modderField.find(ConverterSeparator); at != std::string_view::npos) {
        split.modder = std::string(modderField.substr(0, at));
        split.converter = std::string(modderField.substr(at + ConverterSeparator.size()));
    }
    if (const auto at = emailField.find(ConverterSeparator); at != std::string_view::npos) {
        split.modderEmail = std::string(emailField.substr(0, at));
        split.converterEmail = std::string(emailField.substr(at + ConverterSeparator.size()));
    }
    return split;
}

} // namespace package
