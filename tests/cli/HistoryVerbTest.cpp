// SPDX-License-Identifier: MIT
#include "cli/HistoryVerb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets TZ for one test and puts back what was there.
class TimeZone final
{
public:
    explicit TimeZone(const char* zone)
    {
        if (const char* was = std::getenv("TZ"))
            m_was = was;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (m_was)
            setenv("TZ", m_was->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> m_was;
};

struct MomentCase
{
    const char* name;
    const char* zone;
    const char* recorded;
    const char* shown;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const MomentCase& c, std::ostream* out)
{
    *out << c.name;
}

const MomentCase momentCases[] = {
    {"WinterTime", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-12-21 21:03:34 UTC",
     "2026-12-21 22:03:34 CET"},
    {"SummerTimeOnTheNextDay", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-07-01 23:30:00 UTC",
     "2026-07-02 01:30:00 CEST"},
    {"WestOfUtcOnThePreviousYear", "EST5EDT,M3.2.0,M11.1.0", "2026-01-01 03:00:00 UTC",
     "2025-12-31 22:00:00 EST"},
    {"Utc", "UTC0", "2026-12-21 21:03:34 UTC", "2026-12-21 21:03:34 UTC"},
    {"NoZone", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-12-21 21:03:34", "2026-12-21 21:03:34"},
    {"TextAfterTheZone", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-12-21 21:03:34 UTC trailing",
     "2026-12-21 21:03:34 UTC trailing"},
    {"NoMoment", "CET-1CEST,M3.5.0,M10.5.0/3", "yesterday", "yesterday"},
    {"Empty", "CET-1CEST,M3.5.0,M10.5.0/3", "", ""},
};

class HistoryVerbMoments : public ::testing::TestWithParam<MomentCase>
{
};

// The record's UTC moment on the local clock, named by its zone, summer time and the change of
// day included; a text of another form stays as it is. The zones are written out as rules, so
// the test needs no time zone database.
TEST_P(HistoryVerbMoments, RecordMomentsAreShownOnTheLocalClockWithTheirZone)
{
    const MomentCase& c = GetParam();
    const TimeZone zone(c.zone);
    EXPECT_EQ(cli::localTimeText(c.recorded), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, HistoryVerbMoments, ::testing::ValuesIn(momentCases),
                         ::testing::PrintToStringParamName());

} // namespace
