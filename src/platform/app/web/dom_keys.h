#pragma once
// The engine's key code for a browser key, by its physical position
// (KeyboardEvent.code), so WASD stays under the left hand on any layout.
#include <string_view>

namespace tb {

// -1 for keys the game does not use; those are left to the browser.
int engineKeyCodeForDomCode(std::string_view code);

}  // namespace tb
