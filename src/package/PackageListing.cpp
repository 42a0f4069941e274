// SPDX-License-Identifier: MIT
#include "package/PackageListing.h"

#include "package/PackageName.h"

#include "platform/FileSystem.h"

namespace package {

// Finds the optional choices a package offers, testing that a folder or file exists before listing
// or reading it. Paths are built by plain joining, so PackageDir must already end with a
// separator. A question parsed from addoncolor.ini leads, through its target, to the folder
// holding its choices.
std::vector<std::string> colorVariants(const platform::FileSystem& fileSystem,
                                       const std::string& PackageDir)
{
    if (!fileSystem.folderExists(PackageDir + "color"))
        return {};
    return fileSystem.listFiles(PackageDir + "color\\");
}

std::vector<std::string> alternativeModels(const platform::FileSystem& fileSystem,
                                           const std::string& PackageDir)
{
    if (!fileSystem.folderExists(PackageDir + "cars"))
        return {};
    return fileSystem.listFiles(PackageDir + "cars\\");
}

std::optional<std::vector<std::string>> addonColorFiles(const platform::FileSystem& fileSystem,
                                                        const std::string& PackageDir,
                                                        const AddonColorQuestion& question)
{
    // Found as Windows finds it: "body.bmp." is the folder "body.bmp".
    const std::string folder = PackageDir + "addoncolor\\" + windowsName(question.target);
    // An empty target would leave the path at "addoncolor\" itself, which may well exist, so the
    // folder test alone would not do. An existing folder without files gives an empty list, not
    // nullopt.
    if (question.question.empty() || question.target.empty() || !fileSystem.folderExists(folder))
        return std::nullopt;
    return fileSystem.listFiles(folder + "\\");
}

std::vector<AddonColorQuestion> readAddonColorQuestions(const platform::FileSystem& fileSystem,
                                                        const std::string& PackageDir)
{
    const std::string file = PackageDir + "addoncolor.ini";
    // Only absence is handled here: an InOutError from readFile goes on to the caller.
    if (!fileSystem.fileExists(file))
        return {};
    return parseAddonColorIni(fileSystem.readFile(file));
}

} // namespace package
