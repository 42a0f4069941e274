// SPDX-License-Identifier: MIT
// The car list file ("LVF") from arbitrary bytes: a file that loads saves back to the same
// bytes up to its counted rows, and no row or text is made of bytes the file does not hold.

#include "FuzzCheck.h"

#include "records/CarListFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using fuzzcheck::require;

namespace {

// Walks the declared layout on its own: how many whole rows there are, where the counted
// content ends (nothing when it runs past the end), and whether a text holds a zero byte, which
// the reader cuts the text at.
struct Layout
{
    std::size_t wholeRows = 0;
    std::optional<std::size_t> end;
    bool textWithZero = false;
};

Layout walk(std::string_view bytes)
{
    Layout layout;
    std::size_t at = 3;
    const auto u16 = [&](std::size_t& value) {
        if (at + 2 > bytes.size())
            return false;
        value = static_cast<unsigned char>(bytes[at]) |
                static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        at += 2;
        return true;
    };
    const auto text = [&] {
        std::size_t length = 0;
        if (!u16(length) || at + length > bytes.size())
            return false;
        if (bytes.substr(at, length).find('\0') != std::string_view::npos)
            layout.textWithZero = true;
        at += length;
        return true;
    };
    std::size_t rows = 0;
    if (bytes.size() == 3) {
        layout.end = 3;
        return layout;
    }
    if (!u16(rows))
        return layout;
    for (std::size_t row = 0; row < rows; ++row) {
        std::size_t subItems = 0;
        if (!u16(subItems) || at + 4 > bytes.size())
            return layout;
        at += 4;
        if (!text())
            return layout;
        for (std::size_t item = 0; item < subItems; ++item) {
            if (!text())
                return layout;
        }
        ++layout.wholeRows;
    }
    layout.end = at;
    return layout;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzzcheck::bytesOf(data, size);
    const auto decoded = records::decodeCarList(input);

    if (size < 3 || input.substr(0, 3) != "LVF") {
        require(decoded.Status == records::CarListDecode::NotListViewFile,
                "a file without the magic was read");
        require(decoded.Rows.empty(), "rows from a file without the magic");
        return 0;
    }
    const Layout layout = walk(input);
    std::size_t textBytes = 0;
    for (const auto& row : decoded.Rows) {
        textBytes += row.Caption.size();
        for (const auto& item : row.SubItems)
            textBytes += item.size();
    }
    require(textBytes <= size, "more text than the file holds");
    require(decoded.Rows.size() == layout.wholeRows, "not the file's whole rows");

    const std::string saved = records::encodeCarList(decoded.Rows);
    const auto reloaded = records::decodeCarList(saved);
    require(reloaded.Status == records::CarListDecode::Complete, "a saved list does not load");
    require(reloaded.Rows == decoded.Rows, "a saved list loads other rows");

    if (!layout.end) {
        require(decoded.Status == records::CarListDecode::Damaged, "a cut file reads as whole");
        return 0;
    }
    require(decoded.Status == records::CarListDecode::Complete, "a whole file reads as damaged");
    // A file that ends right after the magic is an empty list, which saves with its count.
    if (size == 3)
        require(saved == std::string_view("LVF\0\0", 5), "an empty list saves wrongly");
    else if (!layout.textWithZero)
        require(saved == input.substr(0, *layout.end),
                "a loaded file does not save back to its bytes");
    return 0;
}
