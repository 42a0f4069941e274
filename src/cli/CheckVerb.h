// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>

namespace platform {
class FileSystem;
}

namespace cli {

/// carinstaller --check: every problem a player would meet in a package, for its author.
class CheckVerb final
{
public:
    CheckVerb(const platform::FileSystem& fileSystem, std::ostream& out)
        : m_fs(fileSystem), m_out(out)
    {
    }

    /// 0 without errors (warnings allowed), 1 with errors.
    int execute(const std::string& packageDir, const std::string& programName) const;

private:
    const platform::FileSystem& m_fs;
    std::ostream& m_out;
};

} // namespace cli
