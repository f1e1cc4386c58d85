#include "menus/device_culture.h"

#include "platform/engine/engine.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"

#include <cstdlib>

namespace tb::game {

Culture deviceCulture(EngineServices& engine) {
    const std::string& chosen = engine.settings().getString("culture");
    if (!chosen.empty()) {
        if (auto c = Culture::byName(chosen)) return *c;
        engine.log().errorf("unknown culture '{}' in the settings; using the system locale", chosen);
        // Said once: from now on the setting asks for the locale, as it falls back to anyway.
        if (const Status cleared = engine.settings().set("culture", "", "the unknown culture"); !cleared)
            engine.log().errorf("{}", cleared.error());
    }
    return Culture::fromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG"));
}

}  // namespace tb::game
