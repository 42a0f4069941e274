// SPDX-License-Identifier: MIT
#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

// A stream that fails is reported by the result, but folders that cannot be made throw from
// create_directories.
bool put(const std::filesystem::path& file, std::string_view content)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

} // namespace

void writeFile(const std::filesystem::path& file, std::string_view content)
{
    if (!put(file, content))
        throw std::runtime_error("cannot write " + file.string());
}

TempFolder::TempFolder(std::string_view purpose, const std::filesystem::path& parent)
{
    const auto folder = parent.empty() ? std::filesystem::temp_directory_path() : parent;
    // mkdtemp replaces the six X in place, so it needs a writable string; afterwards pattern holds
    // the name of the folder made.
    std::string pattern = (folder / ("carinstaller-" + std::string(purpose) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder in " + folder.string() + ": " +
                                 std::strerror(errno));
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The overload with an error code, since an exception leaving a destructor would end the
    // program. Links inside are removed, not what they lead to.
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::dir() const
{
    // The final '/' lets callers append names directly, as CarPackage::input does with its
    // packageDir.
    return m_path.string() + "/";
}

void TempFolder::write(std::string_view relative, std::string_view content) const
{
    put(m_path / relative, content);
}

void TempFolder::makeFolder(std::string_view relative) const
{
    std::filesystem::create_directories(m_path / relative);
}

std::string TempFolder::read(std::string_view relative) const
{
    // A missing file gives the same empty text as an empty one; exists() tells them apart.
    std::ifstream in(m_path / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempFolder::exists(std::string_view relative) const
{
    // Follows links, so a dangling link counts as not there.
    return std::filesystem::exists(m_path / relative);
}

} // namespace testsupport
