// The web build's entry: the game in the page's canvas, one frame per
// animation frame. The browser's loop outlives main(), so the session takes
// over what the program's frame would otherwise take down with it.
#include "platform/app/options.h"
#include "platform/app/web/web_session.h"
#include "platform/app/window.h"

#include <emscripten/emscripten.h>

#include <iostream>

namespace tb {

namespace {

void tickSession(void* session) { static_cast<WebSession*>(session)->tick(); }

}  // namespace

int runWindow(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& engineOptions,
              const AppOptions& options) {
    if (!options.script.empty() || !options.autoplay.empty()) {
        log.error("the web build plays in the page only: --script and --autoplay need the desktop build");
        return 2;
    }
    // runApp built the registry for this call and drops it when main()
    // returns; the page keeps playing long after, so the session takes it.
    auto& ownRegistry = const_cast<ScriptRegistry&>(registry);
    auto session = std::make_unique<WebSession>(std::move(ownRegistry), settings, engineOptions, options.sets);
    if (!session->start()) return 1;
    // Lives as long as the page: the goodbye screen is the end of it.
    emscripten_set_main_loop_arg(&tickSession, session.release(), 0, EM_FALSE);
    return 0;
}

}  // namespace tb
