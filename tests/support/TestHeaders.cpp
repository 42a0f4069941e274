// SPDX-License-Identifier: MIT
// No code: the target of this file makes the precompiled headers of the test programs.
