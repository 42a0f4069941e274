// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

// New content for a file, written to a hidden temporary file beside it and renamed over it
// at commit, so readers see either the old or the new content. Not committed means removed.
// Every step answers 0 or the errno of what failed.
class ReplacementFile final
{
public:
    explicit ReplacementFile(std::string target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int open();
    int fd() const { return m_fd; }
    int write(std::string_view data);
    // Renames the file over its target; flushed first unless the caller flushes it later.
    int commit(bool flush = true);

private:
    void discard();

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
};

} // namespace platform
