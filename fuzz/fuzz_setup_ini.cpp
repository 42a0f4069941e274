// SPDX-License-Identifier: MIT
// setup.ini from arbitrary bytes: its lines, the credit line split and the converter split.

#include "FuzzCheck.h"

#include "package/CreditLine.h"
#include "package/SetupIni.h"

#include <cstddef>
#include <cstdint>
#include <string>

using fuzzcheck::require;

namespace {

// The lines are the input's own text in order, each followed by one line end (CR LF, CR or
// LF) or by the end of the text, which a NUL byte also marks.
void checkLines(std::string_view input, const std::vector<std::string>& lines)
{
    // Text from the first NUL on is dropped before the walk, so for "a\0b" only "a" has to be
    // accounted for.
    if (const auto nul = input.find('\0'); nul != std::string_view::npos)
        input = input.substr(0, nul);
    std::size_t at = 0;
    for (const auto& line : lines) {
        // This also rejects an extra empty line after a final line end: "a\n" must give one line,
        // and empty input none.
        require(at < input.size(), "a line made up after the end of the input");
        require(input.substr(at, line.size()) == line, "a line is not the input's text");
        require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
        at += line.size();
        // The last line may lack a line end. There is no byte left to look at here, and a further
        // line would fail the check at the top of the loop.
        if (at == input.size())
            continue;
        // CR LF counts as one line end: in "a\r\nb" the position goes from 1 to 3, where "b" must
        // start. In "a\n\rb" an empty line has to come between the two.
        if (input[at] == '\r') {
            ++at;
            if (at < input.size() && input[at] == '\n')
                ++at;
        } else {
            require(input[at] == '\n', "a line ends before its line end");
            ++at;
        }
    }
    require(at == input.size(), "input text left over after the last line");
}

// Checks the three fields against the raw line, then passes modder and e-mail through
// splitCredits, whose parts must again come from the field they were split from.
void checkCredits(std::string_view line, const package::CreditLine& credits)
{
    require(credits.carName.size() + credits.modder.size() + credits.email.size() <= line.size(),
            "the credit fields hold more than the line");
    require(line.substr(0, credits.carName.size()) == credits.carName,
            "the car name is not the start of the line");
    require(credits.carName.find(',') == std::string::npos, "the car name holds a comma");
    require(credits.modder.find(',') == std::string::npos, "the modder holds a comma");
    // The length test keeps the unsigned subtraction from wrapping; the sum check above already
    // requires the e-mail to fit in the line.
    require(line.size() < credits.email.size() ||
                line.substr(line.size() - credits.email.size()) == credits.email,
            "the e-mail is not the end of the line");

    const auto split = package::splitCredits(credits.modder, credits.email);
    require(split.modder.size() + split.converter.size() <= credits.modder.size(),
            "modder and converter hold more than the modder field");
    require(split.modderEmail.size() + split.converterEmail.size() <= credits.email.size(),
            "the two addresses hold more than the e-mail field");
    // Joined in this order, the converter's text must come after the modder's in the field.
    require(fuzzcheck::isSubsequence(split.modder + split.converter, credits.modder),
            "modder and converter are not the field's text");
    require(fuzzcheck::isSubsequence(split.modderEmail + split.converterEmail, credits.email),
            "the addresses are not the field's text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzzcheck::bytesOf(data, size);
    const std::string packageDir = "C:\\Mods\\Car\\";
    const auto setup = package::parseSetupIni(input, packageDir);

    checkLines(input, setup.lines);
    require(setup.found, "a file that was read counts as missing");
    // This works both ways: an empty line must give no credits, and any other line must give some.
    require(setup.credits.has_value() == !setup.line(1).empty(), "credits without a credit line");
    if (setup.credits)
        checkCredits(setup.line(1), *setup.credits);

    require(setup.ModelSource.empty() == setup.line(2).empty(), "model path without model line");
    if (!setup.ModelSource.empty())
        require(setup.ModelSource == packageDir + "models\\" + setup.line(2),
                "the model path is not in the package's models folder");
    const std::size_t lineCount = setup.lines.size();
    require(setup.MapFiles.size() == (lineCount > 3 ? lineCount - 3 : 0),
            "not one texture per line from the fourth on");
    return 0;
}
