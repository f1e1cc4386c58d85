/*
 * Turns the parser's exception into the same kind of failed Result as the guard's finding, so a
 * caller handles one form of error.
 */
#include "platform/device/toml_text.h"

#include "platform/device/toml_guard.h"

#include <fmt/format.h>

namespace tb {

Result<toml::table> parseTomlText(std::string_view text, const std::string& fileName) {
    // The guard goes first, so a text it refuses never reaches the parser.
    if (auto bad = tomlGuardError(text))
        return Result<toml::table>::failure(fmt::format("{}:{}: {}", fileName, bad->line, bad->what));
    try {
        return toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        return Result<toml::table>::failure(
            fmt::format("{}:{}: {}", fileName, e.source().begin.line, std::string_view(e.description())));
    }
}

}  // namespace tb
