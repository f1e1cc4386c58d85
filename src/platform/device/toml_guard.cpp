#include "platform/device/toml_guard.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tb {
namespace {

// Walks the text as the parser tokenises it: keys, values, arrays, inline
// tables, strings and comments. Where the parser meets a bad value it reads
// on to the next value terminator, quotes included, so a bare run after `=`
// or after a value is syntax to its end, never the start of a string.
class Scan {
public:
    explicit Scan(std::string_view s) : s_(s) {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte-order mark is read as such
    }

    std::optional<TomlGuardError> run() {
        while (at_ < s_.size()) {
            if (high(at_)) return TomlGuardError{line_, kNonAsciiSyntax};
            const char c = s_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
                if (nesting_.empty() || nesting_.back() != ']') mode_ = Mode::Key;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else if (c == '#') {
                at_ = std::min(s_.find('\n', at_), s_.size());
            } else if (!step(c)) {
                return TomlGuardError{line_, what_};
            }
        }
        return std::nullopt;
    }

private:
    enum class Mode { Key, Value, AfterValue };

    bool step(char c) {
        switch (mode_) {
            case Mode::Key:
                if (c == '"' || c == '\'') return skipString(c);
                if (c == '=')
                    mode_ = Mode::Value;
                else if ((c == '}' && close('}')) || c == ']')
                    mode_ = Mode::AfterValue;  // a table's end
                ++at_;
                return true;
            case Mode::Value:
                if (c == '"' || c == '\'') {
                    mode_ = Mode::AfterValue;
                    return skipString(c);
                }
                if (c == '[' || c == '{') {
                    nesting_.push_back(c == '[' ? ']' : '}');
                    mode_ = c == '[' ? Mode::Value : Mode::Key;
                    ++at_;
                    return true;
                }
                if (c == ']' && close(']')) {  // an empty array
                    mode_ = Mode::AfterValue;
                    ++at_;
                    return true;
                }
                mode_ = Mode::AfterValue;
                if (looksLikeDateOrTime()) {
                    what_ = kDateValue;
                    return false;
                }
                return skipBareRun();
            case Mode::AfterValue:
                if (c == ',' && !nesting_.empty()) {
                    mode_ = nesting_.back() == ']' ? Mode::Value : Mode::Key;
                } else if ((c == ']' || c == '}') && close(c)) {
                    mode_ = Mode::AfterValue;
                } else if (c != ']') {  // `]]` ends a header; anything else is a bad value
                    return skipBareRun();
                }
                ++at_;
                return true;
        }
        return true;
    }

    bool close(char c) {
        if (nesting_.empty() || nesting_.back() != c) return false;
        nesting_.pop_back();
        return true;
    }

    // 1979-05-27 or 07:32: four digits and '-', or two digits and ':'.
    bool looksLikeDateOrTime() const {
        auto digits = [&](std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                if (at_ + i >= s_.size() || s_[at_ + i] < '0' || s_[at_ + i] > '9') return false;
            return true;
        };
        auto at = [&](std::size_t i) { return at_ + i < s_.size() ? s_[at_ + i] : '\0'; };
        return (digits(4) && at(4) == '-') || (digits(2) && at(2) == ':');
    }

    bool high(std::size_t k) const { return k < s_.size() && static_cast<unsigned char>(s_[k]) >= 0x80; }
    static bool terminates(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ']' || c == '}' || c == ',' || c == '#';
    }
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    std::size_t quotes(std::size_t k, char q) const {
        std::size_t n = 0;
        while (k + n < s_.size() && s_[k + n] == q) ++n;
        return n;
    }

    // A number, date, boolean or bad value: everything up to a terminator
    // (at least the character at hand, which may be a stray terminator).
    bool skipBareRun() {
        do {
            if (high(at_)) {
                what_ = kNonAsciiSyntax;
                return false;
            }
            ++at_;
        } while (at_ < s_.size() && !terminates(s_[at_]));
        return true;
    }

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
    Mode mode_ = Mode::Key;
    std::vector<char> nesting_;  // the closing bracket of each open array or inline table
    const char* what_ = kNonAsciiSyntax;
};

}  // namespace

std::optional<TomlGuardError> tomlGuardError(std::string_view toml) { return Scan(toml).run(); }

}  // namespace tb
