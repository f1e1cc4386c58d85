#pragma once
// toml++ 3.3 (the version Debian ships) reaches __builtin_unreachable, i.e.
// undefined behaviour rather than a parse error, when it tests some non-ASCII
// characters (U+00A1..U+0499 among them) for whitespace where TOML expects
// syntax. Outside strings and comments no non-ASCII character is valid TOML,
// so every text is checked before it reaches the parser and refused with a
// line number instead. Its date and time parsing has a like fault (a date
// followed by a broken time reaches an assumption that does not hold); no file
// of ours has dates or times, so a bare value that starts like one is refused
// too.
#include <optional>
#include <string_view>

namespace tb {

struct TomlGuardError {
    int line;          // 1-based
    const char* what;  // worded like the parser's own errors
};

// The first place the parser must not see, or nothing when the text is safe.
std::optional<TomlGuardError> tomlGuardError(std::string_view toml);

constexpr const char* kNonAsciiSyntax = "a non-ASCII character outside a quoted string or comment";
constexpr const char* kDateValue = "dates and times are not values here";

}  // namespace tb
