// SPDX-License-Identifier: MIT
#pragma once

#include "package/AddonColorIni.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace package {

/// The colour variants of the first texture: the files of the package's "color" folder, in
/// listing order; none when there is no such folder.
std::vector<std::string> colorVariants(const platform::FileSystem& fileSystem,
                                       const std::string& PackageDir);

/// The alternative models: the files of the package's "cars" folder, in listing order.
std::vector<std::string> alternativeModels(const platform::FileSystem& fileSystem,
                                           const std::string& PackageDir);

/// The choices of one add-on colour question, the files of "addoncolor\<target>" in listing
/// order; nothing when the page does not show the question (an empty text or target, or no
/// such folder).
std::optional<std::vector<std::string>> addonColorFiles(const platform::FileSystem& fileSystem,
                                                        const std::string& PackageDir,
                                                        const AddonColorQuestion& question);

/// The questions of the package's addoncolor.ini, in file order (at most four); none when the
/// file is not there.
std::vector<AddonColorQuestion> readAddonColorQuestions(const platform::FileSystem& fileSystem,
                                                        const std::string& PackageDir);

} // namespace package
