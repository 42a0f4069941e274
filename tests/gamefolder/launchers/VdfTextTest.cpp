// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/VdfText.h"
#include "gamefolder/launchers/SteamLibraryFolders.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using launchers::parseVdf;
using launchers::writeVdf;

// Entries compare through their written form: one line per value, sections in braces.
std::string readBack(std::string_view text)
{
    // An empty text parses to an empty list and is written as an empty string; only a refused
    // parse gives "(malformed)", so one string per row covers both outcomes.
    const auto entries = parseVdf(text);
    return entries ? writeVdf(*entries) : "(malformed)";
}

// Builds sections inside one another and closes each again: depth 2 gives "k" {"k" {}}. The text
// is otherwise well formed, so only its depth can make the parser refuse it.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "\"k\" {";
    return text + std::string(static_cast<std::size_t>(depth), '}');
}

struct VdfCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold no blanks or
    // punctuation.
    const char* name;
    std::string text;
    const char* written;
};

// GoogleTest finds this overload through the argument's type, and PrintToStringParamName builds
// the test names from it. Printing more than the name would put characters into them that test
// names may not have.
void PrintTo(const VdfCase& c, std::ostream* out)
{
    *out << c.name;
}

// The written form is fixed: keys and values in quotes, two tabs between them, one tab of indent
// per level. Expected texts therefore differ from their input where that has bare words, and
// comments and conditions are gone.
const VdfCase vdfCases[] = {
    {"QuotedEntries", "\"a\"\t\t\"1\"\n\"b\"\n{\n\t\"c\"\t\t\"2\"\n}\n",
     "\"a\"\t\t\"1\"\n\"b\"\n{\n\t\"c\"\t\t\"2\"\n}\n"},
    // Bare words end at blanks, quotes and braces; "//" starts a comment only between them.
    {"BareWords", "key value//x\nk2\"v2\"", "\"key\"\t\t\"value//x\"\n\"k2\"\t\t\"v2\"\n"},
    {"Comments", "// first\nroot { // after the brace\n x y // end\n}// last",
     "\"root\"\n{\n\t\"x\"\t\t\"y\"\n}\n"},
    {"EmptySectionAndValue", "\"empty\" {}\n\"blank\" \"\"",
     "\"empty\"\n{\n}\n\"blank\"\t\t\"\"\n"},
    // Escapes: \n, \t, \\ and \"; any other backslash stands for itself.
    {"Escapes", R"("e" "a\"b\\c\nd\te\qf")", "\"e\"\t\t\"a\\\"b\\\\c\\nd\\te\\\\qf\"\n"},
    // An escaped quote does not close the text.
    {"EscapedQuoteAtTheEnd", R"("e" "a\")", "(malformed)"},
    // A quoted text may run over lines.
    {"TextOverLines", "\"m\" \"one\ntwo\"", "\"m\"\t\t\"one\\ntwo\"\n"},
    // Conditions after keys and values are passed over; a quoted one is a key.
    {"Conditions", "\"s\" [$LINUX] { \"v\" \"1\" [!$WIN32] }\n\"[$X]\" \"y\"",
     "\"s\"\n{\n\t\"v\"\t\t\"1\"\n}\n\"[$X]\"\t\t\"y\"\n"},
    {"Empty", "", ""},
    {"OnlyBlanksAndAComment", " \r\n\t// only a comment", ""},
    {"KeyWithoutValue", "\"k\"", "(malformed)"},
    {"UnclosedText", "\"k\" \"unclosed", "(malformed)"},
    {"UnclosedSection", "\"k\" { \"a\" \"b\"", "(malformed)"},
    {"StrayClosingBrace", "\"k\" \"v\" }", "(malformed)"},
    {"SectionWithoutKey", "{ \"a\" \"b\" }", "(malformed)"},
    {"SectionWithoutKeyInside", "\"k\" { { } }", "(malformed)"},
    {"BackslashAtTheEnd", "\"k\" \"v\\", "(malformed)"},
};

class VdfCases : public testing::TestWithParam<VdfCase>
{
};

TEST_P(VdfCases, ReadsQuotedBareCommentedAndConditionalEntries)
{
    const VdfCase& c = GetParam();
    EXPECT_EQ(readBack(c.text), c.written);
}

INSTANTIATE_TEST_SUITE_P(Texts, VdfCases, testing::ValuesIn(vdfCases),
                         testing::PrintToStringParamName());

TEST(VdfText, StopsAtNestingNoLauncherWrites)
{
    // Sixty-three levels read; sixty-four are refused rather than risking the stack.
    EXPECT_TRUE(parseVdf(nested(63)).has_value());
    EXPECT_FALSE(parseVdf(nested(64)).has_value());
    // These braces have no keys, so the text is malformed from its first character; the next text
    // has keys and matching braces, and only the depth limit refuses it.
    EXPECT_FALSE(parseVdf(std::string(100000, '{')).has_value());
    EXPECT_FALSE(parseVdf(nested(100000)).has_value());
}

// Compares entry trees rather than texts, so a character that is not quoted or escaped properly
// shows up as a changed key, value or child.
TEST(VdfText, WrittenEntriesReadBackAsWritten)
{
    using launchers::VdfEntry;
    VdfEntry section{"Sec\"tion", {}, {}, true};
    // Backslash, line break, tab and quote must each be escaped; a raw quote would close the value
    // early.
    section.Children.push_back({"path", "/mnt/a\\b\n\t\"c\"", {}, false});
    section.Children.push_back({"", "", {}, false});
    // Without quotes, a brace as key or value would be read as the start or end of a section.
    section.Children.push_back({"inner", {}, {{"{", "}", {}, false}}, true});
    const std::vector<VdfEntry> entries{section, {"//", "[$X]", {}, false}};
    const auto read = parseVdf(writeVdf(entries));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, entries);

    // Case does not matter to the lookup, and its result points into the given list, hence the
    // comparison of addresses. The quote is part of the name, so "section" finds nothing.
    EXPECT_EQ(launchers::findVdfEntry(entries, "sec\"TION"), &entries[0]);
    EXPECT_EQ(launchers::findVdfEntry(entries, "section"), nullptr);
}

using Folders = std::optional<std::vector<std::string>>;

struct LibraryList
{
    const char* what;
    std::string text;
    // nullopt means the text is refused as a library list; an empty list means it is accepted but
    // names no library.
    Folders folders;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const LibraryList& c, std::ostream* out)
{
    *out << testsupport::caseName(c.what);
}

// An entry counts when its key is a number and it gives an absolute path. In the row with seven
// entries, 1 is relative, 2 has no path, 3 has a section for a path, 4 is empty, and
// contentstatsid and x9 are not numbers, which leaves /ok from 5.
const LibraryList libraryLists[] = {
    {"current format",
     R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/anna/.local/share/Steam"
		"label"		""
		"apps"
		{
			"228980"		"29212173"
		}
	}
	"1"
	{
		"path"		"/mnt/games/SteamLibrary"
		"totalsize"		"0"
	}
})",
     Folders{{"/home/anna/.local/share/Steam", "/mnt/games/SteamLibrary"}}},
    {"older format, the paths as values",
     R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1690000000"
	"ContentStatsID"		"-4437659126352431887"
	"1"		"/mnt/old/SteamLibrary"
	"2"		"/media/anna/Spiele"
})",
     Folders{{"/mnt/old/SteamLibrary", "/media/anna/Spiele"}}},
    {"a lone section under another name", "\"libraries\" { \"1\" \"/x\" }", Folders{{"/x"}}},
    {"entries that name no absolute path",
     R"("libraryfolders" { "contentstatsid" "1" "1" "relative/lib" "2" { "label" "x" }
            "3" { "path" { } } "4" "" "5" { "path" "/ok" } "x9" "/not-a-number" })",
     Folders{{"/ok"}}},
    {"no libraries", "\"libraryfolders\" { }", Folders{std::vector<std::string>{}}},
    {"not key-value text", "\"libraryfolders\" { \"0\" { \"path\" \"/a\" }", std::nullopt},
    {"a value, not a section", "\"libraryfolders\" \"/a\"", std::nullopt},
    {"two sections, none of libraries", "\"a\" { \"1\" \"/a\" } \"b\" { }", std::nullopt},
    {"an empty file", "", std::nullopt},
};

class LibraryLists : public testing::TestWithParam<LibraryList>
{
};

TEST_P(LibraryLists, ReadsBothFormats)
{
    const LibraryList& c = GetParam();
    EXPECT_EQ(launchers::steamLibraryFolders(c.text), c.folders);
}

INSTANTIATE_TEST_SUITE_P(Files, LibraryLists, testing::ValuesIn(libraryLists),
                         testing::PrintToStringParamName());

} // namespace
