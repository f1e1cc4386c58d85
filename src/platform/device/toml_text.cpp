#include "platform/device/toml_text.h"

#include "platform/device/toml_guard.h"

#include <fmt/format.h>

namespace tb {

namespace {

// The parser quotes the character it saw, a line break or a control byte
// included: written as \xHH so that the error stays one printable line.
std::string printable(std::string_view what) {
    std::string out;
    for (const char c : what) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            out += fmt::format("\\x{:02x}", byte);
        else
            out += c;
    }
    return out;
}

}  // namespace

Result<toml::table> parseTomlText(std::string_view text, const std::string& fileName) {
    if (auto bad = tomlGuardError(text))
        return Result<toml::table>::failure(fmt::format("{}:{}: {}", fileName, bad->line, bad->what));
    try {
        return toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        return Result<toml::table>::failure(
            fmt::format("{}:{}: {}", fileName, e.source().begin.line, printable(e.description())));
    }
}

}  // namespace tb
