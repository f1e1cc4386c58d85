#pragma once
// Registers the ad layer's scripts with the game's registry.
namespace tb {
class ScriptRegistry;
}

namespace tb::game {
void registerAdScripts(ScriptRegistry& r);
}  // namespace tb::game
