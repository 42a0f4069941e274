// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace package {

/// The three fields of the credit line of setup.ini: "car name, modder, e-mail".
struct CreditLine
{
    std::string carName;
    std::string modder;
    std::string email;
};

/// Splits a non-empty credit line at its first two commas. The character after each of
/// those commas is dropped whatever it is (in practice a blank); further commas stay in
/// the e-mail field. A field whose ending comma is missing takes the whole rest of the
/// line, and the fields after it stay empty.
CreditLine parseCreditLine(std::string_view line);

/// The modder and e-mail fields split into modder and converter at " · " (the middle dot
/// is byte B7 of Windows-1252).
struct CreditSplit
{
    std::string modder;
    std::string converter;
    std::string modderEmail;
    std::string converterEmail;

    /// Both names are non-empty, so the converter lines are shown.
    bool hasConverter() const { return !modder.empty() && !converter.empty(); }
};

/// Splits the captions of the modder and e-mail labels. The e-mail field is split only
/// when it carries the separator; otherwise it is all the modder's.
CreditSplit splitCredits(std::string_view modderField, std::string_view emailField);

/// " · " in Windows-1252.
inline constexpr std::string_view ConverterSeparator = " \xB7 ";

} // namespace package
