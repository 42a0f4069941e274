// SPDX-License-Identifier: MIT
#include "app/Ansi.h"

#include "platform/Cp1252.h"

QString fromAnsi(std::string_view text)
{
    return QString::fromStdString(platform::cp1252ToUtf8(text));
}

std::string toAnsi(const QString& text)
{
    return platform::utf8ToCp1252(text.toStdString());
}

QString fromUtf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8Text(const QString& text)
{
    return text.toStdString();
}
