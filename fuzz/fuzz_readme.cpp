// SPDX-License-Identifier: MIT
// readme.txt from arbitrary bytes, read as the profile reader reads it, in all four languages.

#include "FuzzCheck.h"

#include "package/IniProfile.h"
#include "package/Readme.h"

#include <cstddef>
#include <cstdint>
#include <string>

using fuzzcheck::require;

// Loads the input into one profile and asks readmeLines for the lines of each language in turn.
// Every line is held to limits on length and content, and the lines of one language together must
// fit in the input. A last comparison asks for the same section in two spellings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzzcheck::bytesOf(data, size);
    const package::IniProfile readme(input);
    const bool marked = input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF") ||
                        input.starts_with("\xEF\xBB\xBF");

    for (const char* language : {"deutsch", "english", "cesky", "francais"}) {
        const auto lines = package::readmeLines(readme, language);
        require(lines.size() <= package::ReadmeLineCount, "more than 100 readme lines");
        // Starts again for each language, so the bound covers one language's lines and not the
        // four together.
        std::size_t textBytes = 0;
        for (const auto& line : lines) {
            require(!line.empty(), "an empty readme line is shown");
            require(line.size() <= package::IniProfile::MaxValueLength, "a value is not cut");
            require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
            require(line.find('\0') == std::string::npos, "a line holds a NUL");
            // With a byte-order mark the text is in a Unicode encoding, so a line need not appear
            // in the raw bytes.
            if (!marked)
                require(input.find(line) != std::string_view::npos,
                        "an 8-bit readme line is not the file's text");
            textBytes += line.size();
        }
        require(textBytes <= size, "more text than the file holds");
    }
    // Section names are found without regard to letter case.
    require(package::readmeLines(readme, "DeUtScH") == package::readmeLines(readme, "deutsch"),
            "a section name's case matters");
    return 0;
}
