// SPDX-License-Identifier: MIT
#pragma once

#include "package/PackageCheck.h"
#include "TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

/// setup.ini of the careful package: a credit line, a model, a crash model, a texture.
extern const char* const GoodSetup;

/// Writes a package into the folder "package" of a temporary folder, and what spoils it; the
/// folder "elsewhere" beside it is outside the package.
class PackageWriter final
{
public:
    explicit PackageWriter(const TempFolder& root);

    /// A package that uses every optional item, as a careful author ships it: the check finds
    /// no problem in it.
    void writeCareful() const;

    void write(const std::string& relative, std::string_view content) const;
    void remove(const std::string& relative) const;
    void makeFolder(const std::string& relative) const;
    /// In place of the package file: a named pipe, a socket, or a link.
    void pipe(const std::string& relative) const;
    void socket(const std::string& relative) const;
    void link(const std::string& relative, const std::filesystem::path& to) const;
    /// A file of the given size that takes no room: the check must not read it all.
    void sparse(const std::string& relative, std::uintmax_t size) const;
    /// A file in the folder outside the package, and its path.
    void outside(const std::string& relative, std::string_view content) const;
    std::filesystem::path outsidePath(const std::string& relative) const;

private:
    const TempFolder& m_root;
};

/// One fault in the careful package and the one problem the check finds for it.
struct BrokenPackage
{
    const char* Name;
    std::function<void(const PackageWriter&)> Spoil;
    package::ProblemLevel Level;
    struct Expected
    {
        const char* Code;
        const char* File;
        std::size_t Line;
        /// The start of the problem's text.
        std::string Text;
    } Problem;
};

/// Each fault alone, covering every kind of problem but the device name and the package folder
/// that is not there.
const std::vector<BrokenPackage>& brokenPackages();

} // namespace testsupport
