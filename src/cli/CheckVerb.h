// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>

namespace platform {
class FileSystem;
}

namespace cli {

/// How --check prints its problems: a line each, as compilers print theirs, or one JSON object
/// for a script.
enum class CheckFormat
{
    Text,
    Json
};

struct CheckOptions
{
    CheckFormat Format = CheckFormat::Text;
    /// Warnings fail the check too.
    bool Strict = false;
};

/// carinstaller --check: every problem a player would meet in a package, for its author.
class CheckVerb final
{
public:
    CheckVerb(const platform::FileSystem& fileSystem, std::ostream& out)
        : m_fs(fileSystem), m_out(out)
    {
    }

    /// 0 without a problem that fails (an error; with Strict, a warning too), 1 with one.
    int execute(const std::string& packageDir, const std::string& programName,
                const CheckOptions& options = {}) const;

private:
    const platform::FileSystem& m_fs;
    std::ostream& m_out;
};

} // namespace cli
