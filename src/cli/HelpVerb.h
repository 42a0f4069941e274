#pragma once

#include <iosfwd>

namespace cli {

/// carinstaller --help: what the command line offers.
class HelpVerb final
{
public:
    explicit HelpVerb(std::ostream& out) : m_out(out) {}

    int execute() const;

private:
    std::ostream& m_out;
};

} // namespace cli
