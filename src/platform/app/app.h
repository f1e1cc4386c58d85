#pragma once
// The program: command line, settings, log, store and engine, then the
// headless loop, the driver, or the window.
namespace tb {

class ScriptRegistry;
using RegisterScripts = void (*)(ScriptRegistry&);

int runApp(int argc, char** argv, RegisterScripts registerGame);

}  // namespace tb
