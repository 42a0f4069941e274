// SPDX-License-Identifier: MIT
#include "SystemReg.h"

namespace testsupport {

// Joins the text of a registry file; key and valueLine go in verbatim, so the caller doubles the
// key's backslashes and omits its brackets.
std::string systemReg(std::string_view arch, std::string_view key, std::string_view valueLine)
{
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n";
    text += "#arch=";
    text += arch;
    text += "\n\n[Software\\\\Classes\\\\.txt] 1\n@=\"txtfile\"\n\n[";
    text += key;
    text += "] 1797839407\n#time=1dd911fe5779a64\n";
    text += valueLine;
    text += "\n";
    return text;
}

} // namespace testsupport
