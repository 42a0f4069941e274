// SPDX-License-Identifier: MIT
#include "app/WindowFailureText.h"

#include "lang/UndoWindowTexts.h"
#include "platform/JobTexts.h"
#include "staging/GameFolderLock.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The number at the start of `text` after `prefix`, and where it ends.
std::optional<std::pair<int, std::size_t>> numberAfter(std::string_view text,
                                                       std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return std::nullopt;
    const char* first = text.data() + prefix.size();
    const char* last = text.data() + text.size();
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // No digits, or a number too large for int, counts as no match, and the caller goes on to its
    // next case.
    if (error != std::errc() || end == first)
        return std::nullopt;
    // "Undo record 12 is damaged: " with the prefix "Undo record " gives {12, 14}: the number and
    // the offset just behind it.
    return std::pair{number, static_cast<std::size_t>(end - text.data())};
}

std::string withNumber(std::string text, int number)
{
    // Only the first "%1" is replaced; a text without one comes back unchanged.
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

} // namespace

// Failures are recognised by their English wording, so a message reworded where it is thrown would
// reach the window untranslated.
std::string windowFailureText(lang::Language language, const std::string& failure, int undoing)
{
    const lang::UndoTexts& texts = lang::undoTexts(language);
    const std::string_view text = failure;
    if (text.starts_with(staging::GameFolderBusy))
        return texts[lang::UndoTextBusy];

    // In "Undo record 12 is damaged: bad size" the number ends at 14 and this part is 13 long, so
    // the reason starts at 27.
    constexpr std::string_view damaged = " is damaged: ";
    if (const auto record = numberAfter(text, "Undo record ");
        record && text.substr(record->second).starts_with(damaged))
        return withNumber(texts[lang::UndoTextDamaged], record->first) + "\n" +
               std::string(text.substr(record->second + damaged.size()));

    if (const auto gone = numberAfter(text, "There is no installation ");
        gone && text.substr(gone->second).starts_with(" in "))
        return withNumber(texts[lang::UndoTextGone], gone->first);
    // This message is matched without a number, so the caller's `undoing` supplies it; at the
    // default 0 the text stays as it is.
    if (undoing > 0 && text.starts_with(platform::NoInstallationToUndo))
        return withNumber(texts[lang::UndoTextGone], undoing);
    return failure;
}
