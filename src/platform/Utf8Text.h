// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform {

/// A text in UTF-8: a folder as the user typed or picked it, a name as the host lists it, a
/// message as the user reads it. The wizard's own paths and texts are Windows-1252 and travel
/// as plain std::string; this type keeps the two apart, so that one cannot be passed where the
/// other is meant. Making one from bytes says that they are UTF-8; nothing is checked or
/// converted.
class Utf8Text
{
public:
    Utf8Text() = default;
    explicit Utf8Text(std::string text) : m_text(std::move(text)) {}

    const std::string& str() const noexcept { return m_text; }
    std::string_view view() const noexcept { return m_text; }
    bool empty() const noexcept { return m_text.empty(); }

    friend bool operator==(const Utf8Text&, const Utf8Text&) = default;

private:
    std::string m_text;
};

} // namespace platform
