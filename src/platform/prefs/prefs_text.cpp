/*
 * Turns arbitrary bytes into one-line quoted text and back. appendKey picks the bare or the quoted
 * form, and appendQuoted walks the bytes, asking utf8Length how much of a non-ASCII run can be
 * copied unchanged. readQuoted undoes this by handing each backslash to readEscape. The two switch
 * statements mirror each other, so an escape added to the writer needs its case in the reader too.
 */
#include "platform/prefs/prefs_text.h"

#include <cstdint>

namespace tb {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the well-formed UTF-8 character starting at s[i], or 0 when the
// byte there does not start one (stray continuation, overlong, surrogate, ...).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    std::size_t n;
    std::uint32_t cp;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so the lead
    // ranges leave them out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, cp = lead & 0x07u;
    } else {
        return 0;
    }
    // A character cut off by the end of the input counts as malformed, and this test also keeps
    // the loop below inside s.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    // C1 controls are well-formed but invisible; escape them like C0 ones.
    if (n == 2 && cp < 0xA0) return 0;
    return n;
}

void appendHexEscape(std::string& out, unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xFu];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes the escape whose backslash is at text[pos]; advances pos past it.
bool readEscape(std::string_view text, std::size_t& pos, std::string& out) {
    if (pos + 1 >= text.size()) return false;
    char c = text[pos + 1];
    // pos moves before the escape is known to be good, so after a failure it must not be relied
    // on; readQuoted passes its own cursor.
    pos += 2;
    switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'x': break;
        default: return false;
    }
    if (pos + 2 > text.size()) return false;
    int hi = hexValue(text[pos]), lo = hexValue(text[pos + 1]);
    if (hi < 0 || lo < 0) return false;
    // "\xc3" gives 12 * 16 + 3 = 195, one raw byte and not a code point.
    out += static_cast<char>(hi * 16 + lo);
    pos += 2;
    return true;
}

}  // namespace

void appendQuoted(std::string& out, std::string_view bytes) {
    out += '"';
    for (std::size_t i = 0; i < bytes.size();) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80) {
            std::size_t n = utf8Length(bytes, i);
            if (n == 0) {
                // Only the one bad byte is escaped and decoding resumes at the next, so a lone E2
                // 82 becomes \xe2\x82.
                appendHexEscape(out, b);
                ++i;
            } else {
                out.append(bytes.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (b) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    appendHexEscape(out, b);
                } else {
                    out += static_cast<char>(b);
                }
        }
        ++i;
    }
    out += '"';
}

bool isBareKey(std::string_view key) {
    // An empty key would leave nothing to see when bare, so it is written as a pair of quotes.
    if (key.empty()) return false;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '.' || c == '-' || c == '/';
        if (!plain) return false;
    }
    return true;
}

void appendKey(std::string& out, std::string_view key) {
    if (isBareKey(key)) {
        out.append(key);
    } else {
        appendQuoted(out, key);
    }
}

// pos changes only on success, while out is cleared once the opening quote is found and may hold a
// partial string after a failure.
bool readQuoted(std::string_view text, std::size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    out.clear();
    std::size_t at = pos + 1;
    while (at < text.size()) {
        char c = text[at];
        if (c == '"') {
            pos = at + 1;
            return true;
        }
        if (c == '\\') {
            if (!readEscape(text, at, out)) return false;
        } else {
            out += c;
            ++at;
        }
    }
    return false;
}

}  // namespace tb
