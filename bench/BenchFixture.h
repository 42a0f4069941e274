// SPDX-License-Identifier: MIT
#pragma once

#include "records/CarListRow.h"
#include "TempFolder.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace benchfixture {

/// Writes a file, making its folders; throws when it cannot.
using testsupport::writeFile;

/// Seconds to read the whole file into memory (one buffer of its size) with the bytes in the
/// page cache: the median of a few reads after a first one that fills the cache.
double pageCacheReadSeconds(const std::filesystem::path& path);

/// One row of a car list file.
using CarListRow = records::CarListRow;

/// The bytes of a car list file ("LVF") holding the rows.
std::string carListBytes(const std::vector<CarListRow>& rows);

/// A 24-bit Windows bitmap of the given size, filled with a gradient.
std::string bitmapBytes(int width, int height);

/// A Wine prefix whose drive C is prefix/drive_c, and whose system.reg gives the game's
/// folder as binary data, as the game's own installer writes it.
void writeWinePrefix(const std::filesystem::path& prefix, std::string_view gameFolderText);

/// The package the start-up benchmark opens: a credit line with a converter, a model and a
/// crash model, textures, a side picture, a readme in four languages, sounds, a vehicle table,
/// the given numbers of alternative models and colour variants, and four add-on colour
/// questions of addOnFiles choices each.
void writeFullPackage(const std::filesystem::path& folder, int alternativeModels,
                      int colourVariants, int addOnFiles);

} // namespace benchfixture
