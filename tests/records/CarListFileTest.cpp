// SPDX-License-Identifier: MIT
#include "RecordsFixture.h"

#include "TableRows.h"

#include "platform/InOutError.h"
#include "records/CarList.h"

#include <gmock/gmock.h>

namespace {

using records::CarList;
using records::CarListRow;
using testing::HasSubstr;

using namespace std::string_literals;

// Checks what CarList::loadCarList does with a carlist.sav in a game folder: which rows the list
// holds afterwards and which message comes back. The list starts with this one row, so a missing,
// foreign or unreadable file is seen to leave it in place, while a whole or damaged file replaces
// it.
const std::vector<CarListRow> Earlier = {{"earlier", {"Thor", "155"}, 0}};
const std::vector<CarListRow> InFile = {{"one", {"Bolt Ace Coupe", "3"}, 0},
                                        {"two", {"Thor", "155"}, 4},
                                        {"three", {"Hill Billy", "204"}, 0}};

// Without a file nothing is written to the folder, and without a message the load must report
// nothing. The rows are those of the list after the load.
struct LoadCase
{
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> message;
    std::vector<CarListRow> rows;

    friend void PrintTo(const LoadCase& c, std::ostream* out)
    {
        *out << testsupport::caseName(c.name);
    }
};

class CarListFile : public RecordsFixture
{
};

class CarListFileLoads : public CarListFile, public ::testing::WithParamInterface<LoadCase>
{
};

std::vector<LoadCase> loadCases()
{
    // The third row takes 30 bytes (6 + 7 + 12 + 5). Dropping 33 therefore cuts into the second
    // row, and dropping 3 takes only the text "204" from the third. The first 8 bytes are the
    // 5-byte file header and 3 bytes of the first row.
    const std::string whole = records::encodeCarList(InFile);
    return {
        {"whole file", whole, std::nullopt, InFile},
        {"missing", std::nullopt, "File \"carlist.sav\" does not exist!", Earlier},
        {"two bytes", "LV", "\"carlist.sav\" is not a ListView file!", Earlier},
        {"other bytes", "PK\x03\x04", "\"carlist.sav\" is not a ListView file!", Earlier},
        // "1 rows could be read." was the message for one row.
        {"cut in the second row",
         whole.substr(0, whole.size() - 33),
         "\"carlist.sav\" is damaged: 1 row could be read.",
         {InFile[0]}},
        {"cut in the third row",
         whole.substr(0, whole.size() - 3),
         "\"carlist.sav\" is damaged: 2 rows could be read.",
         {InFile[0], InFile[1]}},
        {"cut in the first row",
         whole.substr(0, 8),
         "\"carlist.sav\" is damaged: 0 rows could be read.",
         {}},
        {"magic only", "LVF", std::nullopt, {}},
    };
}

TEST_P(CarListFileLoads, LoadReplacesTheRowsOrTellsWhyNot)
{
    const LoadCase& c = GetParam();
    m_root.makeFolder("g/carchanger/cars");
    if (c.file)
        m_root.write("g/carchanger/cars/carlist.sav", *c.file);
    CarList list;
    list.rows() = Earlier;
    EXPECT_EQ(list.loadCarList(m_fs, game("g") + "carchanger\\cars\\carlist.sav"), c.message);
    EXPECT_EQ(list.rows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(, CarListFileLoads, ::testing::ValuesIn(loadCases()),
                         ::testing::PrintToStringParamName());

TEST_F(CarListFile, UnreadableFileIsReportedAndTheRowsStay)
{
    // A folder of that name exists and cannot be read, even by root.
    m_root.makeFolder("g/carchanger/cars/carlist.sav");
    CarList list;
    list.rows() = Earlier;
    const auto message = list.loadCarList(m_fs, game("g") + "carchanger\\cars\\carlist.sav");
    ASSERT_TRUE(message);
    // The message names the host path, with forward slashes, though the load was given
    // backslashes.
    EXPECT_THAT(*message, HasSubstr("carchanger/cars/carlist.sav"));
    EXPECT_EQ(list.rows(), Earlier);
}

} // namespace
