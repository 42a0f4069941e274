// SPDX-License-Identifier: MIT
#include "records/CarListFormat.h"

#include "TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using records::CarListDecode;
using records::CarListRow;
using records::decodeCarList;
using records::encodeCarList;

using namespace std::string_literals;

// Checks encodeCarList and decodeCarList against exact bytes, by round trips and with cut, padded
// and oversized input. A file is LVF and a 16-bit row count; a row is a 16-bit sub-item count, a
// signed 32-bit number, its text and its sub-items, each text after a 16-bit length, low bytes
// first. Decoding gives a status and the rows that are whole, while encoding throws
// std::length_error if a count or length does not fit.
const std::string OneRowFile = "LVF\x01\x00"
                               "\x02\x00\x00\x00\x00\x00"
                               "\x09\x00(no name)"
                               "\x0A\x00Hill Billy"
                               "\x03\x00"
                               "204"s;

TEST(CarListFormat, WritesAndReadsTheExampleFilesExactly)
{
    const std::vector<CarListRow> one = {{"(no name)", {"Hill Billy", "204"}, 0}};
    // 5 bytes of file header, 6 of row numbers, then 2 + 9, 2 + 10 and 2 + 3 for the texts.
    EXPECT_EQ(OneRowFile.size(), 39u);
    EXPECT_EQ(encodeCarList(one), OneRowFile);
    const auto decoded = decodeCarList(OneRowFile);
    EXPECT_EQ(decoded.Status, CarListDecode::Complete);
    EXPECT_EQ(decoded.Rows, one);

    EXPECT_EQ(encodeCarList({}), "LVF\0\0"s);
    const auto empty = decodeCarList("LVF\0\0"s);
    EXPECT_EQ(empty.Status, CarListDecode::Complete);
    EXPECT_TRUE(empty.Rows.empty());
}

TEST(CarListFormat, RoundTripKeepsEveryRowAsItWas)
{
    // 300 sub-items need both bytes of the count. The other rows go to the ends of the 32-bit
    // number, to empty texts and to 0xFFFF bytes, the longest text a length field can state.
    CarListRow many{"many", {}, std::numeric_limits<std::int32_t>::min()};
    for (int i = 0; i < 300; ++i)
        many.SubItems.push_back(std::to_string(i));
    const std::vector<CarListRow> rows = {
        {"none", {}, -1},
        {"Caf\xE9 \x80", {"Bolt Ace Coupe (gr\xFCn)", "17"}, 0},
        many,
        {"", {"", ""}, std::numeric_limits<std::int32_t>::max()},
        {std::string(0xFFFF, 'x'), {std::string(0xFFFF, 'y')}, 65536},
    };
    const auto decoded = decodeCarList(encodeCarList(rows));
    EXPECT_EQ(decoded.Status, CarListDecode::Complete);
    EXPECT_EQ(decoded.Rows, rows);
}

TEST(CarListFormat, TextsEndAtTheirFirstZeroByteAndTrailingBytesAreIgnored)
{
    // The length says how far to step, the first NUL where the text ends: of the 5 bytes "ab\0cd"
    // only "ab" is kept, yet the next length is read after all 5. FE FF FF FF is -2.
    const std::string file = "LVF\x01\x00"
                             "\x01\x00\xFE\xFF\xFF\xFF"
                             "\x05\x00"
                             "ab\0cd"
                             "\x03\x00"
                             "\0xy"
                             "LVF garbage"s;
    const auto decoded = decodeCarList(file);
    EXPECT_EQ(decoded.Status, CarListDecode::Complete);
    EXPECT_EQ(decoded.Rows, (std::vector<CarListRow>{{"ab", {""}, -2}}));
}

TEST(CarListFormat, OnlyFilesStartingWithTheMagicAreCarLists)
{
    for (const std::string& file : {""s, "L"s, "LV"s, "lvf\0\0"s, "LVG\0\0"s, "\0LVF"s}) {
        const auto decoded = decodeCarList(file);
        EXPECT_EQ(decoded.Status, CarListDecode::NotListViewFile) << file;
        EXPECT_TRUE(decoded.Rows.empty());
    }
}

// A damaged file must neither make rows out of bytes it does not hold nor read past its end.
TEST(CarListFormat, FileCutAtEveryOffsetKeepsOnlyTheWholeRows)
{
    const std::vector<CarListRow> rows = {
        {"first", {"Bolt Ace Coupe", "3"}, 0},
        {"second", {}, 7},
        {"third", {"Thor", "155", "extra"}, -1},
    };
    const std::string file = encodeCarList(rows);
    // Where each row record ends.
    const std::size_t ends[] = {5 + 8 + 5 + 16 + 3, 5 + 8 + 5 + 16 + 3 + 8 + 6, file.size()};

    for (std::size_t length = 0; length <= file.size(); ++length) {
        SCOPED_TRACE(length);
        // Copied, so that a read past the cut would run off the heap block.
        const std::string cut = file.substr(0, length);
        const auto decoded = decodeCarList(cut);
        // The rows end at 37, 51 and the end of the file, so a cut at 40 leaves one whole row.
        std::size_t whole = 0;
        while (whole < 3 && ends[whole] <= length)
            ++whole;
        if (length < 3) {
            EXPECT_EQ(decoded.Status, CarListDecode::NotListViewFile);
        } else if (length == 3 || length == file.size()) {
            // The magic alone is a complete list without rows. From the fourth byte on the row
            // count has begun, and anything short of the full file is damaged.
            EXPECT_EQ(decoded.Status, CarListDecode::Complete);
        } else {
            EXPECT_EQ(decoded.Status, CarListDecode::Damaged);
        }
        EXPECT_EQ(decoded.Rows, std::vector<CarListRow>(rows.begin(), rows.begin() + whole));
    }
}

TEST(CarListFormat, DamagedCountsReserveNoMoreThanTheFileHolds)
{
    // 65535 rows declared, none there; and a row declaring 65535 sub-items, one there.
    const auto noRows = decodeCarList("LVF\xFF\xFF"s);
    EXPECT_EQ(noRows.Status, CarListDecode::Damaged);
    EXPECT_TRUE(noRows.Rows.empty());
    // A row that lacks sub-items is dropped as a whole, its text included. The literal is split
    // before "a" and "b" because both are hex digits and would be taken into the \x00 escape.
    const auto fewSubItems = decodeCarList("LVF\x01\x00\xFF\xFF\0\0\0\0\x01\x00"
                                           "a\x01\x00"
                                           "b"s);
    EXPECT_EQ(fewSubItems.Status, CarListDecode::Damaged);
    EXPECT_TRUE(fewSubItems.Rows.empty());
}

struct TooBigCase
{
    const char* name;
    std::vector<CarListRow> rows;
    const char* message;

    friend void PrintTo(const TooBigCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class CarListFormatTooBig : public ::testing::TestWithParam<TooBigCase>
{
};

TEST_P(CarListFormatTooBig, WritingBeyondTheSixteenBitFieldsIsRefused)
{
    const TooBigCase& c = GetParam();
    // Caught by hand because the wording of the message is checked too. Without ADD_FAILURE, an
    // encode that does not throw would pass unnoticed.
    try {
        encodeCarList(c.rows);
        ADD_FAILURE() << "written";
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
}

// 0x10000 is 65,536, one more than a 16-bit field can hold; each case exceeds one field only.
INSTANTIATE_TEST_SUITE_P(
    , CarListFormatTooBig,
    ::testing::ValuesIn(std::vector<TooBigCase>{
        {"too many rows", std::vector<CarListRow>(0x10000),
         "the car list holds more rows than the file format can hold (65,535)"},
        {"a row text too long",
         {{std::string(0x10000, 'x'), {}, 0}},
         "the car list holds a text longer than the file format can hold (65,535 bytes)"},
        {"a sub-item text too long",
         {{"car", {"", std::string(0x10000, 'y')}, 0}},
         "the car list holds a text longer than the file format can hold (65,535 bytes)"},
        {"too many sub-items",
         {{"car", std::vector<std::string>(0x10000), 0}},
         "the car list holds a row with more sub-items than the file format can hold (65,535)"},
    }),
    ::testing::PrintToStringParamName());

TEST(CarListFormat, AsManyRowsAsTheSixteenBitCountHoldsAreWritten)
{
    // 0xFFFF rows are the largest count that must still be written, one below the refused case
    // above.
    EXPECT_EQ(decodeCarList(encodeCarList(std::vector<CarListRow>(0xFFFF))).Rows.size(), 0xFFFFu);
}

} // namespace
