// SPDX-License-Identifier: MIT
#include "RecordsFixture.h"

#include "platform/InOutError.h"
#include "records/CarList.h"

#include <gmock/gmock.h>


namespace {

using records::CarList;
using records::CarListRow;
using testing::HasSubstr;

using namespace std::string_literals;

// Checks what loading a car list file does to a list that already holds rows. Each load starts
// from m_earlier, so the rows afterwards tell a refused file, which leaves them alone, from a
// damaged one, which replaces them with the whole rows read, even if there are none. LoadCarList
// gives back a message on failure and an empty optional on success.
class CarListFile : public RecordsFixture
{
protected:
    const std::vector<CarListRow> m_earlier = {{"earlier", {"Thor", "155"}, 0}};
    const std::vector<CarListRow> m_inFile = {{"one", {"Bolt Ace Coupe", "3"}, 0},
                                              {"two", {"Thor", "155"}, 4},
                                              {"three", {"Hill Billy", "204"}, 0}};
};

TEST_F(CarListFile, LoadReplacesTheRowsOrTellsWhyNot)
{
    // The third row takes 30 encoded bytes: 6 for its sub-item count and number, 7 for "three", 12
    // for "Hill Billy" and 5 for "204", each text with a two-byte length. Cutting 33 bytes
    // therefore also takes "155" from the second row, while cutting 3 takes only "204".
    const std::string whole = records::encodeCarList(m_inFile);
    const struct
    {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> message;
        std::vector<CarListRow> rows;
    } cases[] = {
        {"whole file", whole, std::nullopt, m_inFile},
        {"missing", std::nullopt, "File \"carlist.sav\" does not exist!", m_earlier},
        {"two bytes", "LV", "\"carlist.sav\" is not a ListView file!", m_earlier},
        {"other bytes", "PK\x03\x04", "\"carlist.sav\" is not a ListView file!", m_earlier},
        // "1 rows could be read." was the message for one row.
        {"cut in the second row",
         whole.substr(0, whole.size() - 33),
         "\"carlist.sav\" is damaged: 1 row could be read.",
         {m_inFile[0]}},
        {"cut in the third row",
         whole.substr(0, whole.size() - 3),
         "\"carlist.sav\" is damaged: 2 rows could be read.",
         {m_inFile[0], m_inFile[1]}},
        {"cut in the first row",
         whole.substr(0, 8),
         "\"carlist.sav\" is damaged: 0 rows could be read.",
         {}},
        {"magic only", "LVF", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_root.makeFolder("g/carchanger/cars");
        // The cases share one folder, so the file of the case before has to go, or "missing" would
        // find it.
        std::filesystem::remove(m_root.path() / "g/carchanger/cars/carlist.sav");
        if (c.file)
            m_root.write("g/carchanger/cars/carlist.sav", *c.file);
        CarList list;
        list.rows() = m_earlier;
        EXPECT_EQ(list.LoadCarList(m_fs, game("g") + "carchanger\\cars\\carlist.sav"), c.message);
        EXPECT_EQ(list.rows(), c.rows);
    }
}

TEST_F(CarListFile, UnreadableFileIsReportedAndTheRowsStay)
{
    // A folder of that name exists and cannot be read, even by root.
    m_root.makeFolder("g/carchanger/cars/carlist.sav");
    CarList list;
    list.rows() = m_earlier;
    const auto message = list.LoadCarList(m_fs, game("g") + "carchanger\\cars\\carlist.sav");
    // Ends the test if no message came, because the next check dereferences it.
    ASSERT_TRUE(message);
    EXPECT_THAT(*message, HasSubstr("carchanger/cars/carlist.sav"));
    EXPECT_EQ(list.rows(), m_earlier);
}

} // namespace
