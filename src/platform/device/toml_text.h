#pragma once
// A TOML text through the guard (toml_guard.h) and then the parser: the
// table, or one line "FILE:LINE: what is wrong" for either's finding. Every
// reader of the game's TOML files starts here.
#include "platform/device/result.h"
#include "platform/device/toml.h"

#include <string>
#include <string_view>

namespace tb {

Result<toml::table> parseTomlText(std::string_view text, const std::string& fileName);

}  // namespace tb
