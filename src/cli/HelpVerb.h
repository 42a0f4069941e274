// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

namespace cli {

/// carinstaller --help: what the command line offers.
class HelpVerb final
{
public:
    /// The synopsis, also printed under a complaint about the arguments.
    static constexpr const char* Usage =
        "Usage: carinstaller [--undo [N] | --history] [--game DIR] [--force]\n"
        "       carinstaller --install --car N|NAME [--car ...] [--dry-run] [--game DIR] "
        "[--create]\n"
        "                    [--backup] [--sounds [--backup-sounds]] [--vehicles "
        "[--backup-vehicles]]\n"
        "                    [--color NAME] [--model NAME] [--addon N=NAME] [--language "
        "de|en|cs|fr]\n"
        "       carinstaller --check [--package DIR] [--format text|json] [--strict]\n"
        "       carinstaller --where\n"
        "       carinstaller --help | --version\n";

    explicit HelpVerb(std::ostream& out) : m_out(out) {}

    int execute() const;

private:
    std::ostream& m_out;
};

} // namespace cli
