#include "game_registry.h"

#include "platform/core/script_class.h"
#include "state/Loading.h"

namespace tb::game {

void registerGameScripts(ScriptRegistry& r) {
    r.add<Loading>();
}

}  // namespace tb::game
