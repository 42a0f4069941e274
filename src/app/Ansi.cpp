// SPDX-License-Identifier: MIT
#include "app/Ansi.h"

#include "platform/Cp1252.h"

// Converts between Qt strings and the program's Windows-1252 and UTF-8 texts, going through UTF-8
// on the way to and from the code page.
QString fromAnsi(std::string_view text)
{
    return QString::fromStdString(platform::cp1252ToUtf8(text));
}

std::string toAnsi(const QString& text)
{
    return platform::utf8ToCp1252(text.toStdString());
}

QString fromUtf8Text(const platform::Utf8Text& text)
{
    const std::string_view bytes = text.view();
    // Passing the length keeps text after an embedded NUL.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

platform::Utf8Text toUtf8Text(const QString& text)
{
    return platform::Utf8Text(text.toStdString());
}
