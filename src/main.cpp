// Tidebite: the game's entry point. The engine runs; the game adds its scripts.
#include "game_registry.h"
#include "platform/app/app.h"

int main(int argc, char** argv) { return tb::runApp(argc, argv, &tb::game::registerGameScripts); }
