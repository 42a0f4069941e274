// SPDX-License-Identifier: MIT
#include "app/EarlyFonts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

// An environment variable set or removed for the length of a scope.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* before = std::getenv(name))
            m_before = before;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_before)
            ::setenv(m_name, m_before->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_before;
};

struct StartCase
{
    const char* name;
    const char* locale;
    const char* startupId;
    bool thread;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class EarlyFonts : public ::testing::TestWithParam<StartCase>
{
};

const StartCase starts[] = {
    {"Utf8", "C.UTF-8", nullptr, true},
    {"NotUtf8", "C", nullptr, false},
    {"Utf8WithAStartupId", "C.UTF-8", "desktop-id", false},
};

// Qt releases after 6.4 switch a locale that is not UTF-8 to a UTF-8 one inside the
// application object, beside a running font thread: for such a locale none may start.
TEST_P(EarlyFonts, TheThreadStartsOnlyWhereTheApplicationObjectChangesNothingItReads)
{
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const StartCase& c = GetParam();
    {
        const ScopedVariable lcAll("LC_ALL", c.locale);
        const ScopedVariable startupId("DESKTOP_STARTUP_ID", c.startupId);
        std::jthread fonts = readFontConfigurationEarly();
        EXPECT_EQ(fonts.joinable(), c.thread);
    }
    std::setlocale(LC_ALL, locale.c_str());
}

INSTANTIATE_TEST_SUITE_P(, EarlyFonts, ::testing::ValuesIn(starts),
                         ::testing::PrintToStringParamName());

} // namespace
