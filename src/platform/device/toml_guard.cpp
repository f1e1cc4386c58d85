#include "platform/device/toml_guard.h"

#include <algorithm>
#include <cstddef>

namespace tb {
namespace {

// Walks the text as the parser tokenises it. Only the prefix up to the
// parser's first error matters (it stops there), so tracking strings and
// comments of valid TOML is enough.
class Scan {
public:
    explicit Scan(std::string_view s) : s_(s) {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte-order mark is read as such
    }

    std::optional<int> run() {
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (high(at_)) return line_;
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (c == '#') {
                at_ = std::min(s_.find('\n', at_), s_.size());
            } else if (c == '"' || c == '\'') {
                if (!skipString(c)) return line_;
            } else {
                ++at_;
            }
        }
        return std::nullopt;
    }

private:
    bool high(std::size_t k) const { return k < s_.size() && static_cast<unsigned char>(s_[k]) >= 0x80; }
    std::size_t quotes(std::size_t k, char q) const {
        std::size_t n = 0;
        while (k + n < s_.size() && s_[k + n] == q) ++n;
        return n;
    }
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // From an opening quote to just past the closing one; false when a
    // non-ASCII byte sits where the parser reads syntax inside the string.
    bool skipString(char q) {
        const bool multi = quotes(at_, q) >= 3;
        at_ += multi ? 3 : 1;
        while (at_ < s_.size()) {
            const char d = s_[at_];
            if (d == '\n') {
                if (!multi) return true;  // the parser stops here with an error
                ++line_;
                ++at_;
            } else if (d == q) {
                const std::size_t n = multi ? quotes(at_, q) : 1;
                if (!multi || n >= 3) {
                    at_ += std::min<std::size_t>(n, 5);  // up to two quotes may end the text
                    return true;
                }
                at_ += n;
            } else if (d == '\\' && q == '"') {
                if (!skipEscape(multi)) return false;
            } else {
                ++at_;
            }
        }
        return true;
    }

    // The character after a backslash is read as syntax, and so is
    // everything a line-ending backslash skips.
    bool skipEscape(bool multi) {
        if (high(at_ + 1)) return false;
        if (!multi || at_ + 1 >= s_.size() || !blank(s_[at_ + 1])) {
            at_ += (at_ + 1 < s_.size() && s_[at_ + 1] == '\n') ? 1 : 2;
            return true;
        }
        ++at_;
        for (; at_ < s_.size() && blank(s_[at_]); ++at_)
            if (s_[at_] == '\n') ++line_;
        return !high(at_);
    }

    std::string_view s_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

std::optional<int> nonAsciiSyntaxLine(std::string_view toml) { return Scan(toml).run(); }

}  // namespace tb
