#pragma once
namespace tb {
class ScriptRegistry;
// Registers the components the engine itself provides (UI, physics, audio, ...).
void registerEngineComponents(ScriptRegistry& registry);
}  // namespace tb
