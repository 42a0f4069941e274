// SPDX-License-Identifier: MIT
#pragma once

/// The strip behind the package picture: white at column 0 to silver at column 160.
inline constexpr int GradientColumns = 161;

/// Grey level of column x (0..160); red, green and blue are equal. The step is kept in single
/// precision, so column 80 comes out at 223, not 224.
int gradientLevel(int x);
