// SPDX-License-Identifier: MIT
#include "records/CarListFormat.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace records {

namespace {

// Turns car list rows into the bytes of a car list file and back. Encoding goes over the rows
// twice, first to check the limits and add up the size, then to write, so an oversized list fails
// before any output is built. Decoding takes fields off the front in the same order and stops at
// the first one the remaining bytes cannot fill, keeping the rows finished by then.
constexpr std::string_view Magic = "LVF";
constexpr std::size_t FieldLimit = 0xFFFF;
// Sub-item count, image index and caption length.
constexpr std::size_t RowHeaderSize = 2 + 4 + 2;

// Low byte first: 300 becomes 0x2C, 0x01. Higher bits are dropped silently, so counts and lengths
// must have passed checkFits.
void putU16(std::string& out, std::size_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void putI32(std::string& out, std::int32_t value)
{
    // Unsigned, so that shifting a negative index is plain bit work: -1 is written as four 0xFF
    // bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

void putText(std::string& out, const std::string& text)
{
    putU16(out, text.size());
    out += text;
}

// WHAT says what there is too much of, so that it reads on with "than ...".
void checkFits(std::size_t value, const char* what, const char* unit = "")
{
    if (value > FieldLimit)
        throw std::length_error(std::string("the car list holds ") + what +
                                " than the file format can hold (65,535" + unit + ")");
}

// Takes fields off the front of the file; every read fails once the bytes run out.
class FieldReader
{
public:
    explicit FieldReader(std::string_view bytes) : m_rest(bytes) {}

    bool atEnd() const { return m_rest.empty(); }
    std::size_t remaining() const { return m_rest.size(); }

    bool u16(std::uint16_t& value)
    {
        if (m_rest.size() < 2)
            return false;
        value = static_cast<std::uint16_t>(byte(0) | (byte(1) << 8));
        m_rest.remove_prefix(2);
        return true;
    }

    bool i32(std::int32_t& value)
    {
        if (m_rest.size() < 4)
            return false;
        const std::uint32_t bits = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
        value = static_cast<std::int32_t>(bits);
        m_rest.remove_prefix(4);
        return true;
    }

    bool text(std::string& value)
    {
        std::uint16_t length = 0;
        if (!u16(length) || m_rest.size() < length)
            return false;
        std::string_view bytes = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        // The whole declared length is consumed above even when the text is cut: length 5 holding
        // "ab", a zero byte and "cd" gives "ab", and the next field starts after "cd".
        value.assign(bytes.substr(0, bytes.find('\0')));
        return true;
    }

private:
    // Goes through unsigned char, or a byte of 0x80 and above could turn negative and fill the
    // upper bits of the combined number.
    std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(m_rest[at]); }

    std::string_view m_rest;
};

} // namespace

std::string encodeCarList(const std::vector<CarListRow>& rows)
{
    checkFits(rows.size(), "more rows");
    std::size_t size = Magic.size() + 2;
    for (const auto& row : rows) {
        checkFits(row.SubItems.size(), "a row with more sub-items");
        checkFits(row.Caption.size(), "a text longer", " bytes");
        // A row with caption "Car" and sub-items "Old" and "12" takes 8 + 3 + (2 + 3) + (2 + 2) =
        // 20 bytes, so a file of that row alone has 25.
        size += RowHeaderSize + row.Caption.size();
        for (const auto& text : row.SubItems) {
            checkFits(text.size(), "a text longer", " bytes");
            size += 2 + text.size();
        }
    }

    std::string out;
    out.reserve(size);
    out += Magic;
    putU16(out, rows.size());
    for (const auto& row : rows) {
        putU16(out, row.SubItems.size());
        putI32(out, row.ImageIndex);
        putText(out, row.Caption);
        for (const auto& text : row.SubItems)
            putText(out, text);
    }
    return out;
}

DecodedCarList decodeCarList(std::string_view bytes)
{
    DecodedCarList list;
    // substr shortens to what is there, so input under three bytes simply compares unequal.
    if (bytes.substr(0, Magic.size()) != Magic) {
        list.Status = CarListDecode::NotListViewFile;
        return list;
    }
    FieldReader in(bytes.substr(Magic.size()));
    if (in.atEnd())
        return list;

    std::uint16_t count = 0;
    if (!in.u16(count)) {
        list.Status = CarListDecode::Damaged;
        return list;
    }
    // A damaged count must not reserve more than the bytes could hold.
    list.Rows.reserve(std::min<std::size_t>(count, in.remaining() / RowHeaderSize));
    for (std::uint16_t i = 0; i < count; ++i) {
        CarListRow row;
        std::uint16_t subItems = 0;
        if (!in.u16(subItems) || !in.i32(row.ImageIndex) || !in.text(row.Caption)) {
            list.Status = CarListDecode::Damaged;
            return list;
        }
        // A sub-item takes at least the two bytes of its length, which bounds the reservation as
        // for the rows.
        row.SubItems.reserve(std::min<std::size_t>(subItems, in.remaining() / 2));
        for (std::uint16_t j = 0; j < subItems; ++j) {
            std::string text;
            if (!in.text(text)) {
                list.Status = CarListDecode::Damaged;
                return list;
            }
            row.SubItems.push_back(std::move(text));
        }
        // Added only once whole, which is why the early returns above drop a partial row.
        list.Rows.push_back(std::move(row));
    }
    return list;
}

} // namespace records
