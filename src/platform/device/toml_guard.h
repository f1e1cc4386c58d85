#pragma once
// toml++ 3.3 (the version Debian ships) reaches __builtin_unreachable, i.e.
// undefined behaviour rather than a parse error, when it tests some non-ASCII
// characters (U+00A1..U+0499 among them) for whitespace where TOML expects
// syntax. Outside strings and comments no non-ASCII character is valid TOML,
// so every text is checked before it reaches the parser and refused with a
// line number instead.
#include <optional>
#include <string_view>

namespace tb {

// The 1-based line of the first non-ASCII byte outside a string or comment.
std::optional<int> nonAsciiSyntaxLine(std::string_view toml);

// The error for such a line, worded like the parser's own.
constexpr const char* kNonAsciiSyntax = "a non-ASCII character outside a quoted string or comment";

}  // namespace tb
