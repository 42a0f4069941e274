// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace package {

/// True when a Windows bitmap file holds everything its headers promise: the whole header
/// (and the colour masks that follow it), the palette, and the pixel data: for an
/// uncompressed bitmap every row of it, for a run-length encoded one the stream up to its
/// end-of-bitmap code. A file that is cut short would be drawn with whatever the decoder's
/// memory held, so it counts as no valid bitmap. The format itself (depth, compression)
/// is the decoder's to judge: headers this check cannot read in full are refused, others
/// pass when the file is long enough.
bool holdsWholeBitmap(std::string_view file);

} // namespace package
