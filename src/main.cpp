// Tidebite: the game's entry point. The engine runs; the game adds its scripts.
#include "autopilot/autopilot.h"
#include "game_registry.h"
#include "platform/app/app.h"
#ifdef TIDEBITE_HAS_WINDOW
#include "platform/app/window.h"
#endif

int main(int argc, char** argv) {
#ifdef TIDEBITE_HAS_WINDOW
    return tb::runApp(argc, argv, &tb::game::registerGameScripts, &tb::runWindow, &tb::autopilot::runAutoplay);
#else
    return tb::runApp(argc, argv, &tb::game::registerGameScripts, nullptr, &tb::autopilot::runAutoplay);
#endif
}
