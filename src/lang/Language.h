// SPDX-License-Identifier: MIT
#pragma once

#include "lang/TextKey.h"

#include <array>
#include <optional>
#include <string_view>

namespace lang {

/// The four languages of the wizard, in the order of the language page's buttons.
enum class Language
{
    German,
    English,
    Czech,
    French
};

inline constexpr std::array<Language, 4> allLanguages{Language::German, Language::English,
                                                      Language::Czech, Language::French};

/// The key of the language ("deutsch", "english", "cesky", "francais"); it names the readme
/// section of the language.
std::string_view languageKey(Language language);

/// The caption of the language's button on the language page, in Windows-1252.
std::string_view languageCaption(Language language);

/// The language whose key is exactly `key`, if any.
std::optional<Language> languageByKey(std::string_view key);

/// The 34 interface texts of the language, as Windows-1252 bytes, indexed by TextKey.
const UiTexts& uiTexts(Language language);

} // namespace lang
