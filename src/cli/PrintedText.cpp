// SPDX-License-Identifier: MIT
#include "cli/PrintedText.h"

#include "platform/Cp1252.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace cli {

namespace {

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where a path can begin: at the start, or after a quote, a blank or a bracket.
bool pathBegins(const std::string& text, std::size_t at)
{
    return at == 0 || std::string_view("\" \t\n(").find(text[at - 1]) != std::string_view::npos;
}

// The folder that a drive root ("Y:\") stands for on the host, ending with '/'; the real
// folder, not the prefix's link to it. Empty when the run does not map the drive.
std::string hostRoot(const platform::FileSystem& fileSystem, std::string_view root)
{
    const auto host = fileSystem.resolve(root);
    if (!host)
        return {};
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(*host, error);
    if (error)
        real = host->lexically_normal();
    std::string folder = real.string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::string printedText(const platform::FileSystem& fileSystem, std::string_view cp1252Text)
{
    std::string text = platform::cp1252ToUtf8(cp1252Text);
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (!isLetter(text[at]) || text[at + 1] != ':' || text[at + 2] != '\\' ||
            !pathBegins(text, at))
            continue;
        const std::string folder = hostRoot(fileSystem, std::string_view(text).substr(at, 3));
        if (folder.empty())
            continue;
        text.replace(at, 3, folder);
        at += folder.size();
        // The rest of the path, up to its closing quote or the end of the line, is the host's.
        for (; at < text.size() && text[at] != '"' && text[at] != '\n'; ++at) {
            if (text[at] == '\\')
                text[at] = '/';
        }
    }
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        if (close > open + 1 && text[open + 1] == '/') {
            const std::string spelled = platform::FileSystem::spelled(
                std::string_view(text).substr(open + 1, close - open - 1));
            text.replace(open + 1, close - open - 1, spelled);
        }
        open = text.find('"', close + 1);
    }
    return text;
}

std::string hostSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void printFailure(std::ostream& err, const platform::FileSystem& fileSystem,
                  std::string_view cp1252Text)
{
    err << "carinstaller: " << printedText(fileSystem, cp1252Text) << "\n";
}

} // namespace cli
