// SPDX-License-Identifier: MIT
#include "gamefolder/launchers/VdfText.h"

namespace launchers {

namespace {

// Deeper than any file a launcher writes; it keeps a hostile file from exhausting the stack.
constexpr int MaxDepth = 64;

// Independent of the locale, and defined for negative char values, which std::isspace is not.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Bytes outside ASCII stay as they are, so accented letters match only in the same case.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A recursive descent parser with one cursor, m_pos: next() cuts off the token there, and
// entriesUntil() builds entries from tokens, calling itself for each section. It only views the
// text, which must outlive it, and parses once, as the cursor is not set back.
class VdfParser
{
public:
    explicit VdfParser(std::string_view text) : m_text(text) {}

    std::optional<std::vector<VdfEntry>> parse()
    {
        std::vector<VdfEntry> entries;
        if (!entriesUntil(entries, false, 0))
            return std::nullopt;
        return entries;
    }

private:
    enum class Kind
    {
        End,
        Open,
        Close,
        // Bare and quoted text are told apart for skipCondition(): a quoted "[x]" stays a key or a
        // value.
        Word,
        Quoted,
        // A quote that is never closed; entriesUntil() fails on it in place of a key or a value.
        Broken
    };
    struct Token
    {
        Kind What = Kind::End;
        std::string Text;
    };

    void skipBlanks()
    {
        for (;;) {
            while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
                ++m_pos;
            // m_pos never passes the end, where compare sees an empty rest and does not throw.
            if (m_text.compare(m_pos, 2, "//") != 0)
                return;
            const auto end = m_text.find('\n', m_pos);
            m_pos = end == std::string_view::npos ? m_text.size() : end;
        }
    }

    Token next()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return {Kind::End, {}};
        const char c = m_text[m_pos];
        if (c == '{' || c == '}') {
            ++m_pos;
            return {c == '{' ? Kind::Open : Kind::Close, {}};
        }
        if (c == '"')
            return quoted();
        Token word{Kind::Word, {}};
        // Takes at least one character, as blanks, quotes and braces were dealt with above. A "//"
        // inside a word does not start a comment: a//b is one word.
        while (m_pos < m_text.size() && !isSpace(m_text[m_pos]) && m_text[m_pos] != '"' &&
               m_text[m_pos] != '{' && m_text[m_pos] != '}')
            word.Text += m_text[m_pos++];
        return word;
    }

    Token quoted()
    {
        Token token{Kind::Quoted, {}};
        ++m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return token;
            // A backslash as the very last character is plain text; the loop then ends without a
            // closing quote.
            if (c != '\\' || m_pos >= m_text.size()) {
                token.Text += c;
                continue;
            }
            const char escape = m_text[m_pos];
            switch (escape) {
            case 'n':
                token.Text += '\n';
                break;
            case 't':
                token.Text += '\t';
                break;
            case '\\':
            case '"':
                token.Text += escape;
                break;
            default:
                // Not an escape: the backslash stands for itself, as Steam reads it.
                token.Text += '\\';
                // Goes round without stepping over the character after the backslash, which is
                // then read as usual: "C:\Games" keeps both its backslash and its G.
                continue;
            }
            ++m_pos;
        }
        return {Kind::Broken, {}};
    }

    // A bare [$WIN32] or [!$OSX] after a key or value only says where the entry holds.
    void skipCondition()
    {
        // Looks one token ahead and goes back unless it is a condition, so the caller reads that
        // token again. A bare value in brackets would be taken for a condition; it needs quotes.
        const std::size_t at = m_pos;
        const Token token = next();
        if (token.What == Kind::Word && token.Text.size() >= 2 && token.Text.front() == '[' &&
            token.Text.back() == ']')
            return;
        m_pos = at;
    }

    // Reads entries up to the end of the text or, in a section, its closing brace. On false,
    // entries may be partly filled; parse() then drops everything.
    bool entriesUntil(std::vector<VdfEntry>& entries, bool inSection, int depth)
    {
        for (;;) {
            Token key = next();
            switch (key.What) {
            case Kind::End:
                // The end of the text is right only at the top level, and a closing brace only
                // inside a section.
                return !inSection;
            case Kind::Close:
                return inSection;
            case Kind::Open:
            case Kind::Broken:
                return false;
            case Kind::Word:
            case Kind::Quoted:
                break;
            }
            skipCondition();
            VdfEntry entry;
            entry.Key = std::move(key.Text);
            Token value = next();
            if (value.What == Kind::Open) {
                // The top level is depth 0, so 63 nested sections are read and a 64th is refused.
                if (depth + 1 >= MaxDepth)
                    return false;
                entry.IsSection = true;
                if (!entriesUntil(entry.Children, true, depth + 1))
                    return false;
            } else if (value.What == Kind::Word || value.What == Kind::Quoted) {
                entry.Text = std::move(value.Text);
                skipCondition();
            } else {
                return false;
            }
            // Repeated keys are all kept, in the text's order.
            entries.push_back(std::move(entry));
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The counterpart of quoted(): it escapes just the four characters that are unescaped there.
// Without it, C:\new would come back with a line break for its \n.
void quote(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    out += '"';
}

// IsSection alone decides what is written: a section's Text or a plain entry's Children would be
// lost.
void write(std::string& out, const std::vector<VdfEntry>& entries, int depth)
{
    for (const VdfEntry& entry : entries) {
        out.append(static_cast<std::size_t>(depth), '\t');
        quote(out, entry.Key);
        if (entry.IsSection) {
            out += '\n';
            out.append(static_cast<std::size_t>(depth), '\t');
            out += "{\n";
            write(out, entry.Children, depth + 1);
            out.append(static_cast<std::size_t>(depth), '\t');
            out += "}\n";
        } else {
            out += "\t\t";
            quote(out, entry.Text);
            out += '\n';
        }
    }
}

} // namespace

// The entries hold their own strings, so they may outlive the text.
std::optional<std::vector<VdfEntry>> parseVdf(std::string_view text)
{
    return VdfParser(text).parse();
}

std::string writeVdf(const std::vector<VdfEntry>& entries)
{
    std::string out;
    write(out, entries, 0);
    return out;
}

// The result points into entries and is good only while that vector is unchanged. Of repeated
// keys, the first wins.
const VdfEntry* findVdfEntry(const std::vector<VdfEntry>& entries, std::string_view key)
{
    for (const VdfEntry& entry : entries) {
        // Equal sizes also keep the index below within both keys.
        if (entry.Key.size() != key.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < key.size(); ++i)
            same = lowerAscii(entry.Key[i]) == lowerAscii(key[i]);
        if (same)
            return &entry;
    }
    return nullptr;
}

} // namespace launchers
