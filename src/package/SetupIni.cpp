// SPDX-License-Identifier: MIT
#include "package/SetupIni.h"

#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/TextLines.h"

namespace package {

std::string SetupIni::line(int n) const
{
    if (n < 1 || n > SetupLineCount())
        return {};
    return lines[static_cast<std::size_t>(n - 1)];
}

std::string SetupIni::carName() const
{
    return credits ? credits->carName : std::string("---");
}

std::string standardModelSource(const std::string& PackageDir, const std::string& modelLine)
{
    return PackageDir + "models\\" + modelLine;
}

SetupIni parseSetupIni(std::string_view content, const std::string& PackageDir)
{
    SetupIni setup;
    setup.found = true;
    setup.lines = platform::splitTextLines(content);

    if (const std::string credit = setup.line(1); !credit.empty())
        setup.credits = parseCreditLine(credit);
    if (const std::string model = setup.line(2); !model.empty())
        setup.ModelSource = standardModelSource(PackageDir, model);
    if (const std::string crash = setup.line(3); !crash.empty())
        setup.CrashModelSource = PackageDir + "models\\" + crash;
    for (int n = 4; n <= setup.SetupLineCount(); ++n)
        setup.MapFiles.push_back(setup.line(n));
    return setup;
}

SetupIni readSetupIni(const platform::FileSystem& fileSystem, const std::string& PackageDir)
{
    const std::string path = PackageDir + "setup.ini";
    if (!fileSystem.fileExists(path))
        return {};

    // A file that is there but cannot be read (no permission, an I/O error) is as good as
    // none: the wizard shows its error page instead of starting without a package.
    std::string content;
    try {
        content = fileSystem.readFile(path);
    } catch (const platform::InOutError&) {
        return {};
    }
    return parseSetupIni(content, PackageDir);
}

} // namespace package
