/*
 * Builds scene text by appending one uniquely named object per index; zero gives empty text.
 */
#include "support/idle_scene.h"

namespace tb::bench {

std::string idleScene(int count) {
    std::string toml;
    for (int i = 0; i < count; ++i)
        toml += "[[object]]\nname = \"O" + std::to_string(i) + "\"\ncomponents = [{ type = \"Idle\" }]\n";
    return toml;
}

}  // namespace tb::bench
