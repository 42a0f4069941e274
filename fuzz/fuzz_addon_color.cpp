// addoncolor.ini from arbitrary bytes, and the same text saved in each of the four encodings.

#include "FuzzCheck.h"

#include "package/AddonColorIni.h"
#include "platform/Cp1252.h"

#include <cstddef>
#include <cstdint>
#include <string>

using fuzzcheck::require;

namespace {

// UTF-16 of well-formed UTF-8 whose characters lie in the Basic Multilingual Plane, as
// Windows-1252 text converted to UTF-8 always is.
std::string utf16Of(std::string_view utf8, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const auto cont = [&](std::size_t k) {
            return static_cast<unsigned char>(utf8[i + k]) & 0x3F;
        };
        unsigned unit = lead;
        if (lead >= 0xE0) {
            unit = ((lead & 0x0F) << 12) | (cont(1) << 6) | cont(2);
            i += 3;
        } else if (lead >= 0xC0) {
            unit = ((lead & 0x1F) << 6) | cont(1);
            i += 2;
        } else {
            i += 1;
        }
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

bool sameQuestions(const std::vector<package::AddonColorQuestion>& a,
                   const std::vector<package::AddonColorQuestion>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].question != b[i].question || a[i].target != b[i].target)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzzcheck::bytesOf(data, size);
    const auto questions = package::parseAddonColorIni(input);

    require(questions.size() <= 4, "more than four questions");
    std::size_t textBytes = 0;
    for (const auto& q : questions) {
        require(q.question.find(',') == std::string::npos, "a question holds its comma");
        textBytes += q.question.size() + q.target.size();
    }
    require(textBytes <= size, "more text than the file holds");

    const bool marked = input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF") ||
                        input.starts_with("\xEF\xBB\xBF");
    if (marked)
        return 0;
    for (const auto& q : questions) {
        require(fuzzcheck::isSubsequence(q.question + q.target, input),
                "an 8-bit file's question is not its text");
    }
    // The same text in the other three encodings asks the same questions.
    const std::string utf8 = platform::cp1252ToUtf8(input);
    require(sameQuestions(package::parseAddonColorIni("\xEF\xBB\xBF" + utf8), questions),
            "UTF-8 with byte-order mark reads differently");
    require(sameQuestions(package::parseAddonColorIni(utf16Of(utf8, false)), questions),
            "UTF-16 little-endian reads differently");
    require(sameQuestions(package::parseAddonColorIni(utf16Of(utf8, true)), questions),
            "UTF-16 big-endian reads differently");
    return 0;
}
