// SPDX-License-Identifier: MIT
#include "platform/WineRegistryFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::RegistryValue;
using platform::WineRegistryFile;

// Builds small registry files as text and checks what WineRegistryFile finds in them: how value
// lines decode, which malformed lines are skipped, how key names match and which key a 32-bit
// lookup opens. The tables of cases go through readValue, which parses a text, opens a key and
// asks for one value. The remaining tests query a registry directly, one of them read from the
// fixture folder, or convert UTF-16 bytes to UTF-8.
std::string registryText(std::string_view arch, std::string_view body)
{
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n";
    text += "#arch=";
    text += arch;
    text += "\n\n";
    text += body;
    return text;
}

// The bytes Windows keeps for a string value: UTF-16LE and a closing NUL.
std::string utf16(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        // Low byte first: U+010C becomes 0C 01. A character beyond U+FFFF is already two units
        // here, and each is written in turn.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    // Added even if the text itself ends in a NUL, as the multi-string case needs. The text "a"
    // gives four bytes: 61 00 00 00.
    bytes.append(2, '\0');
    return bytes;
}

// An empty result means that the key did not open or that it holds no such value; callers that
// expect nothing accept either.
std::optional<RegistryValue> readValue(std::string_view arch, std::string_view body,
                                       std::string_view key, std::string_view name,
                                       bool as32Bit = false)
{
    const auto registry = WineRegistryFile::fromText(registryText(arch, body));
    const auto opened = as32Bit ? registry.openKey32(key) : registry.openKey(key);
    if (!opened)
        return std::nullopt;
    return registry.value(*opened, name);
}

using namespace std::string_literals;

// One value line with the type number and the raw bytes it must decode to. The data is a
// std::string because it may hold NULs, which a plain C string could not carry.
struct ValueCase
{
    const char* name;
    const char* line;
    std::uint32_t type;
    std::string data;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << c.name;
}

// Raw strings show the lines just as they stand in the file, escapes included. Expected data with
// a NUL inside needs the s suffix, or it would end at that NUL. A dword is kept as four bytes, low
// byte first: 0000002a gives 2a 00 00 00.
const ValueCase valueCases[] = {
    {"QuotedString", R"("idir"="C:\\Games\\")", platform::RegString, utf16(u"C:\\Games\\")},
    {"StrString", R"("idir"=str:"a")", platform::RegString, utf16(u"a")},
    {"ExpandString", R"("idir"=str(2):"%ProgramFiles%")", platform::RegExpandString,
     utf16(u"%ProgramFiles%")},
    // A multi-string ends in two NULs: its last string's and the list's.
    {"MultiString", R"("idir"=str(7):"C:\\A\\\0B\0")", platform::RegMultiString,
     utf16(u"C:\\A\\\0B\0"s)},
    {"Escapes", R"("idir"="\"\a\b\t\n\v\f\r\e|\101\0|\x263a\x41")", platform::RegString,
     utf16(u"\"\a\b\t\n\v\f\r\x1b|A\0|\x263a\x41"s)},
    // "\x" reads at most four digits; without any it is a plain 'x'.
    {"HexEscapeLengths", R"("idir"="\x004142\xz")", platform::RegString, utf16(u"A42xz")},
    // Non-ASCII text is UTF-8 in the file.
    {"NonAsciiText", "\"idir\"=\"Hry\xC4\x8C \xF0\x9F\x9A\x97\"", platform::RegString,
     utf16(u"Hry\u010C \U0001F697")},
    {"Dword", R"("idir"=dword:0000002a)", platform::RegNumber, "\x2a\0\0\0"s},
    {"Hex", R"("idir"=hex:43,3a,5c,00)", platform::RegBinary, "C:\\\0"s},
    {"EmptyHex", R"("idir"=hex:)", platform::RegBinary, ""},
    {"HexOfTypeZero", R"("idir"=hex(0):01,02)", 0, "\x01\x02"},
    {"HexOfTypeB", R"("idir"=hex(b):ff,00,00,00,00,00,00,00)", 0xB, "\xff\0\0\0\0\0\0\0"s},
    {"HexOfTypeTwo", R"("idir"=hex(2):41,00,00,00)", platform::RegExpandString, "A\0\0\0"s},
    {"HexOverSeveralLines", "\"idir\"=hex:43,3a,\\\n  5c,47,\\\n  00\n", platform::RegBinary,
     "C:\\G\0"s},
    // Names compare without regard to case.
    {"NameInOtherCase", R"("IDir"=hex:41)", platform::RegBinary, "A"},
};

class ValueCases : public testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueCases, DecodesEveryValueKind)
{
    const ValueCase& c = GetParam();
    // The line stands between a #time line and another value, so the decoder has to pass over the
    // first and stop before the second.
    const std::string body = std::string("[Software\\\\Test] 1797839392\n#time=1dd\n") + c.line +
                             "\n\"after\"=dword:00000001\n";
    const auto value = readValue("win32", body, "Software\\Test", "idir");
    // Stops the test here, since the checks below dereference the optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->Type, c.type);
    EXPECT_EQ(value->Data, c.data);
}

INSTANTIATE_TEST_SUITE_P(Lines, ValueCases, testing::ValuesIn(valueCases),
                         testing::PrintToStringParamName());

struct MalformedCase
{
    const char* name;
    const char* line;
};

void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

// None of these lines may set "idir". The limits are close by: a dword has at most eight digits,
// and 123456789 has nine.
const MalformedCase malformedCases[] = {
    {"BadHexDigit", R"("idir"=hex:4z,00)"},
    {"OpenQuote", R"("idir"="open)"},
    {"EmptyDword", R"("idir"=dword:)"},
    {"DwordTooLong", R"("idir"=dword:123456789)"},
    {"UnquotedText", R"("idir"=text)"},
    {"StrWithoutType", R"("idir"=str(:"a")"},
    {"HexWithBadType", R"("idir"=hex(zz):00)"},
    {"SpacesAroundTheEqualsSign", R"("idir" = hex:00)"},
    {"OpenName", R"("idir)"},
    {"HexContinuedIntoAKey", "\"idir\"=hex:43,\\\n[Software\\\\Next] 1\n"},
};

class MalformedCases : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedCases, SkipsMalformedLines)
{
    const char* line = GetParam().line;
    const std::string body = std::string("[Software\\\\Test] 1\n") + line + "\n";
    EXPECT_FALSE(readValue("win32", body, "Software\\Test", "idir"));
    // A good line after the bad one still counts.
    const auto later = readValue("win32", body + "\"idir\"=hex:41\n", "Software\\Test", "idir");
    // The case that continues into a key line is left out: its text puts a [Software\\Next] line
    // before the good one, so which key the good line belongs to is not settled here.
    if (std::string_view(line).find("[Software") == std::string_view::npos) {
        ASSERT_TRUE(later);
        EXPECT_EQ(later->Data, "A");
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, MalformedCases, testing::ValuesIn(malformedCases),
                         testing::PrintToStringParamName());

// The wanted key stands among near misses: the same last name under another parent, a longer name,
// a sub-key and a value whose text looks like a key line. It is also spelled in other case than
// the lookup, so matching has to ignore case and still compare the whole path.
TEST(WineRegistryFile, FindsKeysByTheirWholeName)
{
    // The key's text inside a value is no key line.
    const std::string body = "[Software\\\\Other\\\\Torvane] 1\n\"idir\"=hex:01\n"
                             "\"see\"=\"[Software\\\\Quintrel\\\\Torvane] 1\"\n\n"
                             "[Software\\\\Quintrel\\\\TorvaneX] 1\n@=hex:09\n\n"
                             "[software\\\\QUINTREL\\\\torvane] 1\n#time=1dd\n#class=\"x\"\n#link\n"
                             "@=hex:02\n\n"
                             "[Software\\\\Quintrel\\\\Torvane\\\\Sub] 1\n\"idir\"=hex:03\n\n"
                             "[Software\\\\A\\[1\\]] 1\n\"v\"=hex:04\n";
    const auto registry = WineRegistryFile::fromText(registryText("win32", body));

    const auto key = registry.openKey("Software\\Quintrel\\Torvane");
    ASSERT_TRUE(key);
    // Its only value is the default one: the sub-key's "idir" is not the key's.
    EXPECT_FALSE(registry.value(*key, "idir"));
    // The empty name asks for the default value, written as @ in the file. TorvaneX holds 09
    // there, so 02 shows that the right key was opened.
    ASSERT_TRUE(registry.value(*key, ""));
    EXPECT_EQ(registry.value(*key, "")->Data, "\x02");

    // Brackets in a key name are escaped in the file; the lookup takes the plain name.
    const auto escaped = registry.openKey("Software\\A[1]");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(registry.value(*escaped, "v")->Data, "\x04");

    // A path counts from the root of the registry, so the tail of an existing path finds nothing.
    EXPECT_FALSE(registry.openKey("Quintrel\\Torvane"));
    EXPECT_FALSE(registry.openKey("Software\\Missing"));
}

// The data tells which key was opened: bytes 36 34 are the text "64" and stand under the plain
// key, 33 32 are "32" and stand under Wow6432Node.
const std::string both = "[Software\\\\Quintrel\\\\Torvane] 1\n\"idir\"=hex:36,34\n\n"
                         "[Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane] 1\n"
                         "\"idir\"=hex:33,32\n";
// Both names are looked for in one pass: the Wow6432Node one wins wherever it stands.
const std::string twinFirst = "[software\\\\wow6432node\\\\quintrel\\\\torvane] 1\n"
                              "\"idir\"=hex:33,32\n\n[SOFTWARE\\\\QUINTREL\\\\TORVANE] 1\n"
                              "\"idir\"=hex:36,34\n";
// With no Wow6432Node twin, a 32-bit lookup in a 64-bit registry falls back to the plain key and
// gives "64".
const std::string nativeOnly = "[Software\\\\Quintrel\\\\Torvane] 1\n\"idir\"=hex:36,34\n";
const std::string redirectedOnly =
    "[Software\\\\Wow6432Node\\\\Quintrel\\\\Torvane] 1\n\"idir\"=hex:33,32\n";

// The body is held by reference, also in copies of the case, so it must name a string that lives
// as long as the tests run, as the constants above do. A null expected text means that no value
// may be found.
struct BitnessCase
{
    const char* name;
    const char* arch;
    const std::string& body;
    const char* expected;
};

void PrintTo(const BitnessCase& c, std::ostream* out)
{
    *out << c.name;
}

const BitnessCase bitnessCases[] = {
    {"Win64Both", "win64", both, "32"},
    {"Win64TwinFirst", "win64", twinFirst, "32"},
    {"Win32TwinFirst", "win32", twinFirst, "64"},
    {"Win64NativeOnly", "win64", nativeOnly, "64"},
    {"Win64RedirectedOnly", "win64", redirectedOnly, "32"},
    {"Win32Both", "win32", both, "64"},
    // A 32-bit registry has no redirection: Wow6432Node there is an ordinary key.
    {"Win32RedirectedOnly", "win32", redirectedOnly, nullptr},
};

class BitnessCases : public testing::TestWithParam<BitnessCase>
{
};

TEST_P(BitnessCases, ThirtyTwoBitProgramsSeeTheWow6432NodeOfA64BitRegistry)
{
    const BitnessCase& c = GetParam();
    // The last argument selects openKey32. The path asked for does not name Wow6432Node, so any
    // redirection is the registry's doing: with both keys present, win64 gives "32" and win32
    // gives "64".
    const auto value = readValue(c.arch, c.body, "Software\\Quintrel\\Torvane", "idir", true);
    // Returns before the comparison below, which needs a text and a value.
    if (!c.expected) {
        EXPECT_FALSE(value);
        return;
    }
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Data, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Registries, BitnessCases, testing::ValuesIn(bitnessCases),
                         testing::PrintToStringParamName());

TEST(WineRegistryFile, AFileWithoutTheSignatureHoldsNoKeys)
{
    const std::string body = "[Software\\\\Test] 1\n\"idir\"=hex:41\n";
    // The body is well formed each time, so only the first line can be the reason that the key is
    // not found. An older version number, another header and no header at all are treated alike.
    for (const std::string& first :
         {std::string("WINE REGISTRY Version 1\n"), std::string("REGEDIT4\n"), std::string()}) {
        const auto registry = WineRegistryFile::fromText(first + body);
        EXPECT_FALSE(registry.openKey("Software\\Test")) << first;
    }
    // A file that cannot be opened gives a registry without keys, not an exception.
    EXPECT_FALSE(WineRegistryFile::read("/nonexistent/system.reg").openKey("Software\\Test"));
}

TEST(WineRegistryFile, ReadsTheGameEntryOfARealWinePrefix)
{
    // Written by Wine 8's 32-bit reg.exe into a 64-bit prefix: 2.9 MB, 15,000 keys.
    const auto registry =
        WineRegistryFile::read(CARINSTALLER_FIXTURE_DIR "/wine/system-binary32.reg");
    // Because the registry is 64-bit, openKey32 below also considers the Wow6432Node key.
    EXPECT_TRUE(registry.is64Bit());
    const auto key = registry.openKey32("Software\\Quintrel\\Torvane");
    ASSERT_TRUE(key);
    const auto value = registry.value(*key, "idir");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Type, platform::RegBinary);
    // The path is stored as single bytes, not UTF-16. The length 18 is 17 characters and the
    // closing NUL, which must be kept.
    EXPECT_EQ(value->Data, std::string("C:\\Games\\Torvane\\\0", 18));
    // A binary value continued over seven lines, and the value after it.
    const auto filter = registry.openKey(
        "Software\\Classes\\CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\"
        "{1B544C20-FD0B-11CE-8C63-00AA0044B51E}");
    ASSERT_TRUE(filter);
    const auto data = registry.value(*filter, "FilterData");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Data.size(), 160u);
    // The literal is split before "0pi3" because \0 followed by the digit 0 would be read as one
    // octal escape and lose a byte.
    EXPECT_EQ(data->Data.substr(0, 20), std::string("\x02\0\0\0\0\0\x60\0\x02\0\0\0\0\0\0\0"
                                                    "0pi3",
                                                    20));
    EXPECT_EQ(registry.value(*filter, "FriendlyName")->Data, utf16(u"AVI Splitter"));
}

TEST(WineRegistryFile, Utf16TextBecomesUtf8)
{
    // The closing NUL that utf16 adds is converted as well: 3 bytes for "Hry", 2 for U+010C, 4 for
    // U+1F697 and 1 for the NUL make 10.
    EXPECT_EQ(platform::utf16leToUtf8(utf16(u"Hry\u010C\U0001F697")),
              std::string("Hry\xC4\x8C\xF0\x9F\x9A\x97\0", 10));
    // An unpaired surrogate cannot be spelled in UTF-8.
    EXPECT_EQ(platform::utf16leToUtf8(std::string("\x00\xD8\x41\x00", 4)), "\xEF\xBF\xBD"
                                                                           "A");
}

} // namespace
