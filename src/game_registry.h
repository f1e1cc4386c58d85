#pragma once
// The one place where the game's script classes are made known to the engine.
namespace tb {
class ScriptRegistry;
}

namespace tb::game {
void registerGameScripts(ScriptRegistry& registry);
}
