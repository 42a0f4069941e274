// SPDX-License-Identifier: MIT
// addoncolor.ini from arbitrary bytes, and the same text saved in each of the four encodings.

#include "FuzzCheck.h"

#include "package/AddonColorIni.h"
#include "platform/Cp1252.h"

#include <cstddef>
#include <cstdint>
#include <string>

using fuzzcheck::require;

namespace {

// Parses the fuzz input once and holds the resulting questions to limits on their number and text
// size. Input that starts with a byte-order mark stops there. Other input is taken as
// Windows-1252, re-encoded as UTF-8 and as UTF-16 in both byte orders, and parsed again, and each
// result must match the first in order, question and target.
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
    // The sum runs over all questions, so text handed out twice can break the bound too.
    require(textBytes <= size, "more text than the file holds");

    const bool marked = input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF") ||
                        input.starts_with("\xEF\xBB\xBF");
    // Marked input is not Windows-1252, so its raw bytes need not spell the questions, and the
    // conversion below would garble it.
    if (marked)
        return 0;
    for (const auto& q : questions) {
        // Joining the two makes the target's bytes follow the question's in the input, while a
        // subsequence still allows skipped bytes, such as a comma, between them.
        require(fuzzcheck::isSubsequence(q.question + q.target, input),
                "an 8-bit file's question is not its text");
    }
    // The same text in the other three encodings asks the same questions.
    const std::string utf8 = platform::cp1252ToUtf8(input);
    require(sameQuestions(package::parseAddonColorIni("\xEF\xBB\xBF" + utf8), questions),
            "UTF-8 with byte-order mark reads differently");
    require(sameQuestions(package::parseAddonColorIni(fuzzcheck::utf16Of(utf8, false, true)),
                          questions),
            "UTF-16 little-endian reads differently");
    require(
        sameQuestions(package::parseAddonColorIni(fuzzcheck::utf16Of(utf8, true, true)), questions),
        "UTF-16 big-endian reads differently");
    return 0;
}
