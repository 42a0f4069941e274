// SPDX-License-Identifier: MIT
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Helpers for tables of cases run as parameterised tests, one test per row.
namespace testsupport {

/// A row's test name from its label: each word capitalised and run together, '=' read as
/// "Is" (so "--game" and "--game=" stay apart), a "{key}" that filledIn replaces and everything
/// else that is no letter or digit dropped: "--check --format=JSON" is CheckFormatIsJSON,
/// "--game {root}plain" GamePlain, "a folder's model" AFoldersModel.
inline std::string caseName(std::string_view label)
{
    std::string name;
    bool wordStart = true;
    bool inKey = false;
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        if (inKey || c == '{') {
            inKey = c != '}';
            wordStart = true;
        } else if (c == '=') {
            name += "Is";
            wordStart = true;
        } else if (byte < 0x80 && std::isalnum(byte)) {
            name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
            wordStart = false;
        } else if (c != '\'') {
            wordStart = true;
        }
    }
    return name.empty() ? "None" : name;
}

/// The name of a row that is a command line: its arguments as one label.
inline std::string caseName(const std::vector<std::string>& arguments)
{
    std::string label;
    for (const std::string& argument : arguments)
        label += argument + " ";
    return caseName(label);
}

/// The text with every "{key}" replaced by its value: a row written before the fixture names
/// the folders it stands for.
inline std::string filledIn(std::string text, const std::map<std::string, std::string>& values)
{
    for (const auto& [key, value] : values) {
        const std::string token = "{" + key + "}";
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }
    return text;
}

} // namespace testsupport
