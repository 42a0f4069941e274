// SPDX-License-Identifier: MIT
#include "platform/WineRegistryFile.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view Signature = "WINE REGISTRY Version 2";

// One line without its line end. Text points into the text it was cut from, so that text must
// outlive it.
struct Line
{
    std::string_view Text;
    // Where the following line starts.
    std::size_t Next = 0;
};

Line lineAt(std::string_view text, std::size_t offset)
{
    const std::size_t end = text.find('\n', offset);
    Line line;
    // A last line without '\n' reaches to the end of the text, and Next is then the text's size,
    // which ends the loops that run while their offset is below it.
    line.Next = end == std::string_view::npos ? text.size() : end + 1;
    line.Text = text.substr(offset, (end == std::string_view::npos ? text.size() : end) - offset);
    if (!line.Text.empty() && line.Text.back() == '\r')
        line.Text.remove_suffix(1);
    return line;
}

std::optional<std::string> readWhole(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string content;
    struct stat entry = {};
    // The size is a hint that saves growing the buffer. When it is missing or zero, the content
    // arrives through tail alone.
    if (::fstat(fd, &entry) == 0 && S_ISREG(entry.st_mode) && entry.st_size > 0)
        content.resize(static_cast<std::size_t>(entry.st_size));
    std::size_t filled = 0;
    char tail[1 << 12];
    for (;;) {
        // Into the buffer while it has room, then in small pieces: a file that grew since
        // fstat is still read whole, without copying the buffer for the usual end.
        const bool room = filled < content.size();
        const ssize_t got = room ? ::read(fd, content.data() + filled, content.size() - filled)
                                 : ::read(fd, tail, sizeof tail);
        if (got > 0 && room) {
            filled += static_cast<std::size_t>(got);
            continue;
        }
        if (got > 0) {
            content.append(tail, static_cast<std::size_t>(got));
            filled = content.size();
            continue;
        }
        // An interrupted read is repeated. Any other error drops what was read so far, so half a
        // file is not taken for a whole one.
        if (got < 0 && errno == EINTR)
            continue;
        ::close(fd);
        if (got < 0)
            return std::nullopt;
        break;
    }
    // Cuts off the zero bytes that remain when the file ended before the size fstat gave.
    content.resize(filled);
    return content;
}

void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    // Above U+FFFF a character takes two units, ten bits in each: U+1F600 leaves 0xF600, which
    // gives 0xD83D and 0xDE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// One character of UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t nextUtf8(std::string_view text, std::size_t& pos)
{
    // pos passes the lead byte at once and the rest only when the sequence is accepted, so a
    // caller's loop moves on by at least one byte. C3 A9 gives (3 << 6) | 0x29 = U+00E9; C3 before
    // an 'A' gives U+00C3 and leaves the 'A' for the next call.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    int more = 0;
    char32_t cp = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
    } else {
        return lead;
    }
    if (pos + more > text.size())
        return lead;
    for (int k = 0; k < more; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80)
            return lead;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return lead;
    pos += more;
    return cp;
}

std::u16string utf16Of(std::string_view utf8)
{
    std::u16string out;
    for (std::size_t pos = 0; pos < utf8.size();)
        appendUtf16(out, nextUtf8(utf8, pos));
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char16_t lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Case is ignored for ASCII letters alone; any other character must be the same unit in both
// names.
bool sameName(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Decodes an escaped text up to its unescaped closing character; pos starts after the opening
// one and ends after the closing one. False when the line ends first.
bool decodeEscaped(std::string_view line, std::size_t& pos, char close, std::u16string& out)
{
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == close) {
            ++pos;
            return true;
        }
        if (c != '\\') {
            appendUtf16(out, nextUtf8(line, pos));
            continue;
        }
        // A backslash that ends the line has nothing to escape, so the text counts as unclosed.
        if (++pos >= line.size())
            return false;
        const char escape = line[pos];
        switch (escape) {
        case 'a':
            out += u'\a';
            break;
        case 'b':
            out += u'\b';
            break;
        case 'e':
            out += char16_t{0x1B};
            break;
        case 'f':
            out += u'\f';
            break;
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case 'v':
            out += u'\v';
            break;
        case 'x': {
            char16_t unit = 0;
            int digits = 0;
            // At most four digits, which is one UTF-16 unit: "\x00e9" gives 0x00E9. pos stays on
            // the last digit taken, because the ++pos after the switch steps over it. Without a
            // digit the 'x' stands for itself.
            while (digits < 4 && pos + 1 < line.size() && hexDigit(line[pos + 1]) >= 0) {
                unit = static_cast<char16_t>(unit * 16 + hexDigit(line[++pos]));
                ++digits;
            }
            out += digits > 0 ? unit : u'x';
            break;
        }
        default:
            if (escape >= '0' && escape <= '7') {
                char16_t unit = static_cast<char16_t>(escape - '0');
                // Up to three octal digits, the first already taken: "\101" gives 1, then 8, then
                // 65, the letter 'A'. An '8' or '9' ends the number and is read as ordinary text.
                for (int digits = 1; digits < 3 && pos + 1 < line.size() && line[pos + 1] >= '0' &&
                                     line[pos + 1] <= '7';
                     ++digits)
                    unit = static_cast<char16_t>(unit * 8 + (line[++pos] - '0'));
                out += unit;
                break;
            }
            // Any other escaped character stands for itself: "\\", "\"", "\[", "\]".
            appendUtf16(out, nextUtf8(line, pos));
            // nextUtf8 has already moved past the whole character; leaving the switch with break
            // would skip one byte more.
            continue;
        }
        ++pos;
    }
    return false;
}

std::string utf16leBytes(const std::u16string& text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2 + 2);
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    // The closing zero unit is part of the data, so "ab" becomes 61 00 62 00 00 00 and an empty
    // text two zero bytes.
    bytes.append(2, '\0');
    return bytes;
}

bool onlySpaces(std::string_view rest)
{
    return rest.find_first_not_of(" \t") == std::string_view::npos;
}

// Moves pos past the word when it stands there and leaves pos alone otherwise, which lets
// parseValue try one form after another. pos must not lie beyond the end of the line, or substr
// throws.
bool consume(std::string_view line, std::size_t& pos, std::string_view word)
{
    if (line.substr(pos, word.size()) != word)
        return false;
    pos += word.size();
    return true;
}

// "(N):" after "str" or "hex": the type number in hexadecimal.
bool typeNumber(std::string_view line, std::size_t& pos, std::uint32_t& type)
{
    if (!consume(line, pos, "("))
        return false;
    std::uint32_t number = 0;
    int digits = 0;
    // Eight digits fill the 32 bits. A ninth is left standing, so the "):" expected next is not
    // found and the number is refused. "(2):" gives type 2.
    while (pos < line.size() && hexDigit(line[pos]) >= 0 && digits < 8) {
        number = number * 16 + static_cast<std::uint32_t>(hexDigit(line[pos++]));
        ++digits;
    }
    if (digits == 0 || !consume(line, pos, "):"))
        return false;
    type = number;
    return true;
}

std::optional<RegistryValue> stringValue(std::string_view line, std::size_t pos, std::uint32_t type)
{
    std::u16string text;
    // Text after the closing quote, other than blanks, makes the whole value unreadable.
    if (!decodeEscaped(line, pos, '"', text) || !onlySpaces(line.substr(pos)))
        return std::nullopt;
    return RegistryValue{type, utf16leBytes(text)};
}

std::optional<RegistryValue> numberValue(std::string_view line, std::size_t pos)
{
    std::uint32_t number = 0;
    int digits = 0;
    while (pos < line.size() && hexDigit(line[pos]) >= 0) {
        // Refuses a ninth digit rather than letting the number lose its upper bits.
        if (++digits > 8)
            return std::nullopt;
        number = number * 16 + static_cast<std::uint32_t>(hexDigit(line[pos++]));
    }
    if (digits == 0 || !onlySpaces(line.substr(pos)))
        return std::nullopt;
    std::string bytes(4, '\0');
    // Lowest byte first, whatever the byte order of the machine: "dword:0000001f" gives 1F 00 00
    // 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return RegistryValue{RegNumber, bytes};
}

// Comma-separated hex bytes; a line ending in '\' goes on in the next line of the file.
std::optional<RegistryValue> binaryValue(std::string_view text, std::string_view line,
                                         std::size_t pos, std::size_t next, std::uint32_t type)
{
    RegistryValue value{type, {}};
    for (;;) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        // Reaching the end of the line without a '\' completes the value; this also accepts an
        // empty list and a comma after the last byte.
        if (pos == line.size())
            return value;
        if (line[pos] == '\\' && onlySpaces(line.substr(pos + 1))) {
            // A '\' on the last line of the file has nothing to go on with, so the bytes gathered
            // so far are the value.
            if (next >= text.size())
                return value;
            const Line more = lineAt(text, next);
            // A '[' here starts the next key, so the promised continuation is missing and the
            // value is refused.
            if (!more.Text.empty() && more.Text.front() == '[')
                return std::nullopt;
            line = more.Text;
            next = more.Next;
            pos = 0;
            continue;
        }
        int byte = 0;
        int digits = 0;
        // One or two digits make a byte, so "a,1f" gives 0A 1F. A third digit is neither a comma
        // nor a '\' and fails the check below.
        while (digits < 2 && pos < line.size() && hexDigit(line[pos]) >= 0) {
            byte = byte * 16 + hexDigit(line[pos++]);
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        value.Data += static_cast<char>(byte);
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        if (pos < line.size() && line[pos] == ',')
            ++pos;
        else if (pos < line.size() && line[pos] != '\\')
            return std::nullopt;
    }
}

// The value after "name=" of a value line that starts at the given offset.
std::optional<RegistryValue> parseValue(std::string_view text, const Line& line, std::size_t pos)
{
    const std::string_view data = line.Text;
    std::uint32_t type = RegString;
    // The kinds are told apart by how the data starts: a bare quote is a RegString, "str" and
    // "hex" may carry a type number that replaces their default, and "dword:" is a number.
    // Anything else has no value.
    if (consume(data, pos, "\""))
        return stringValue(data, pos, RegString);
    if (consume(data, pos, "str")) {
        if (!consume(data, pos, ":") && !typeNumber(data, pos, type))
            return std::nullopt;
        if (!consume(data, pos, "\""))
            return std::nullopt;
        return stringValue(data, pos, type);
    }
    if (consume(data, pos, "dword:"))
        return numberValue(data, pos);
    if (consume(data, pos, "hex")) {
        type = RegBinary;
        if (!consume(data, pos, ":") && !typeNumber(data, pos, type))
            return std::nullopt;
        return binaryValue(text, data, pos, line.Next, type);
    }
    return std::nullopt;
}

// The escaped form in which a key's name stands in the file, in lower case.
std::string escapedLower(std::string_view path)
{
    std::string out;
    for (char c : path) {
        // These three characters carry a backslash inside a key line, so the name must be written
        // the same way to match the raw text: "Software\Wine" becomes "software\\wine", with both
        // backslashes in it.
        if (c == '\\' || c == '[' || c == ']')
            out += '\\';
        out += lowerAscii(c);
    }
    return out;
}

// Bytes of registry text from the most to the least frequent (letters folded), as counted in
// a Wine prefix's system.reg; a byte not listed is rarer still.
constexpr std::string_view CommonBytes =
    "0e\\1dasc9f,3t-o\"i8r74b26nl=w5m }{p#u][@yhg.xv:kz_j)(q%;";

// The position in the needle of its rarest byte: the one to look for first.
std::size_t rarestByte(std::string_view needle)
{
    // For "software\\wine]" the answer is 14, the ']', which stands later in CommonBytes than the
    // other bytes of that needle. Among equally rare bytes the first is kept.
    std::size_t best = 0;
    std::size_t bestRank = 0;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        const std::size_t found = CommonBytes.find(needle[i]);
        const std::size_t rank = found == std::string_view::npos ? CommonBytes.size() : found;
        if (rank > bestRank || i == 0) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

// Compares as many bytes as lower has. lower must already be in lower case, and the callers make
// sure that text is at least as long.
bool sameLowerAscii(std::string_view text, std::string_view lower)
{
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (lowerAscii(text[i]) != lower[i])
            return false;
    }
    return true;
}

} // namespace

WineRegistryFile::WineRegistryFile(std::string text) : m_text(std::move(text))
{
    const std::string_view all = m_text;
    const Line first = lineAt(all, 0);
    // Without the exact signature line the object stays invalid, and openFirstKey answers nothing
    // for any path.
    m_valid = first.Text == Signature;
    if (!m_valid)
        return;
    std::size_t offset = first.Next;
    // The lines before the first '[' are the header, where the architecture is stated. m_keysStart
    // ends up at that '[' or, in a file without keys, at the end of the text.
    while (offset < all.size()) {
        const Line line = lineAt(all, offset);
        if (!line.Text.empty() && line.Text.front() == '[')
            break;
        if (line.Text.substr(0, 6) == "#arch=")
            m_64Bit = line.Text.substr(6) == "win64";
        offset = line.Next;
    }
    m_keysStart = offset;
}

WineRegistryFile WineRegistryFile::read(const std::filesystem::path& file)
{
    // A file that cannot be read becomes an empty text. That has no signature, so it is handled
    // like any other invalid file and no error is reported.
    return WineRegistryFile(readWhole(file).value_or(std::string()));
}

WineRegistryFile WineRegistryFile::fromText(std::string text)
{
    return WineRegistryFile(std::move(text));
}

std::optional<WineRegistryFile::Key> WineRegistryFile::openKey(std::string_view path) const
{
    return openFirstKey(path, {});
}

std::optional<WineRegistryFile::Key> WineRegistryFile::openKey32(std::string_view path) const
{
    constexpr std::string_view Software = "software\\";
    // In a 64-bit prefix "Software\Foo" is looked up as "Software\Wow6432Node\Foo" first and under
    // its own name second. The size test comes first because sameLowerAscii reads as many bytes as
    // Software has; the bare "Software\" is not redirected.
    if (m_64Bit && path.size() > Software.size() && sameLowerAscii(path, Software)) {
        std::string redirected(path.substr(0, Software.size()));
        redirected += "Wow6432Node\\";
        redirected += path.substr(Software.size());
        return openFirstKey(redirected, path);
    }
    return openKey(path);
}

std::optional<WineRegistryFile::Key> WineRegistryFile::openFirstKey(std::string_view path,
                                                                    std::string_view other) const
{
    if (!m_valid || path.empty())
        return std::nullopt;
    struct Wanted
    {
        std::u16string Name;
        std::string Needle;
        // Where in the needle the byte looked for stands.
        std::size_t At = 0;
    };
    std::vector<Wanted> wanted;
    for (const std::string_view name : {path, other}) {
        // The ']' closes the name in the needle, so a search for "Software\Wine" does not stop at
        // a key below it, where a backslash follows instead.
        if (!name.empty())
            wanted.push_back({utf16Of(name), escapedLower(name) + ']', 0});
    }

    // The key's line is found by its text before anything is parsed: memchr runs over the file
    // for the needle's rarest byte, in both letter cases, and only where the whole name then
    // matches is the line decoded. A home with dozens of prefixes is searched in moments. Two
    // names that share that byte (a key and its Wow6432Node twin) are looked for in the same
    // pass.
    const std::size_t rare = rarestByte(wanted.back().Needle);
    // The byte is chosen from the last name. For openKey32 that is the plain path, whose bytes all
    // occur in the redirected one too, so a single pass serves both.
    const char lower = wanted.back().Needle[rare];
    for (Wanted& name : wanted) {
        // The first place of the byte in each needle. The scan visits every place of the byte in
        // the file, so a needle that holds it more than once is still found through this one.
        name.At = name.Needle.find(lower);
        if (name.At == std::string::npos) {
            // Names without a byte in common: one pass each.
            if (auto key = openFirstKey(path, {}))
                return key;
            // A call with one name cannot come back here, since a needle contains its own rarest
            // byte; the recursion is one level deep.
            return openFirstKey(other, {});
        }
    }
    const char upper =
        (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 'a' + 'A') : lower;
    const std::string_view text = m_text;
    std::size_t first = std::string_view::npos;
    // The earliest offset at which the byte can belong to a key name: past the first '[' and At
    // bytes into the name.
    for (const Wanted& name : wanted)
        first = std::min(first, m_keysStart + 1 + name.At);
    std::optional<Key> later;
    std::size_t atLower = text.find(lower, first);
    // A byte that is no letter has one form, so the second search is switched off rather than
    // finding each place twice.
    std::size_t atUpper = upper == lower ? std::string_view::npos : text.find(upper, first);
    while (atLower != std::string_view::npos || atUpper != std::string_view::npos) {
        // The nearer of the two hits is taken and that search alone moves on, so places are
        // visited in file order. npos is the largest value and loses to any real hit.
        const std::size_t at = std::min(atLower, atUpper);
        if (at == atLower)
            atLower = text.find(lower, at + 1);
        else
            atUpper = text.find(upper, at + 1);

        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const Wanted& name = wanted[i];
            // The first test keeps the subtractions below from going under zero and from reaching
            // into the header. The second keeps the earliest key found for the other name.
            if (at < m_keysStart + 1 + name.At || (i > 0 && later))
                continue;
            const std::size_t start = at - name.At;
            const std::size_t lineStart = start - 1;
            // Cheap tests on the raw bytes: '[' right before the name, at the start of a line,
            // then the whole needle. With "software\\wine]" and a ']' at 115, the name has to
            // start at 101 and the '[' to stand at 100. The length is tested before the compare,
            // which would otherwise read past the end.
            if (text[lineStart] != '[' || (lineStart > 0 && text[lineStart - 1] != '\n') ||
                start + name.Needle.size() > text.size() ||
                !sameLowerAscii(text.substr(start, name.Needle.size()), name.Needle))
                continue;
            const Line line = lineAt(text, lineStart);
            std::size_t pos = 1;
            std::u16string found;
            // The decoded name has the final say; the raw match just picks the lines worth
            // decoding.
            if (!decodeEscaped(line.Text, pos, ']', found) || !sameName(found, name.Name))
                continue;
            // The first name wins wherever it stands; the other only when the first is missing.
            if (i == 0)
                return Key{line.Next};
            later = Key{line.Next};
        }
    }
    return later;
}

std::optional<RegistryValue> WineRegistryFile::value(Key key, std::string_view name) const
{
    const std::u16string wanted = utf16Of(name);
    const std::string_view text = m_text;
    // Reads line by line from the key's first line to the next '[' or the end of the text, so
    // values of keys below this one are not seen.
    for (std::size_t offset = key.Offset; offset < text.size();) {
        const Line line = lineAt(text, offset);
        offset = line.Next;
        if (line.Text.empty())
            continue;
        if (line.Text.front() == '[')
            break;
        // For an '@' line pos already stands behind the '@' and lineName stays empty, so an empty
        // name asks for the key's default value.
        std::size_t pos = 1;
        std::u16string lineName;
        if (line.Text.front() == '"') {
            if (!decodeEscaped(line.Text, pos, '"', lineName))
                continue;
        } else if (line.Text.front() != '@') {
            // Passes over lines that do not start a value, such as '#' lines and the indented
            // continuation lines of a "hex" value.
            continue;
        }
        if (pos >= line.Text.size() || line.Text[pos] != '=' || !sameName(lineName, wanted))
            continue;
        // Data that cannot be parsed does not end the search; a later line with the same name
        // under this key may still answer.
        if (auto found = parseValue(text, line, pos + 1))
            return found;
    }
    return std::nullopt;
}

std::string utf16leToUtf8(std::string_view bytes)
{
    std::string out;
    // An odd byte at the end is left out. Zero units do not stop the conversion, so a terminator
    // in the data is handed to appendUtf8 like any other unit.
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&bytes](std::size_t i) {
        // Through unsigned char, because a plain char may be signed and a byte such as 0xE9 would
        // then spread ones over the upper half of the unit.
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        // A high unit followed by a low one is a single character: 0xD83D and 0xDE00 give 0x10000
        // + (0x3D << 10) + 0x200 = U+1F600. The extra ++i steps over the low unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // Half of a pair standing alone has no UTF-8 form and becomes the replacement character
        // U+FFFD; the unit after it is still read on its own.
        appendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? char32_t{0xFFFD} : char32_t{unit});
    }
    return out;
}

} // namespace platform
