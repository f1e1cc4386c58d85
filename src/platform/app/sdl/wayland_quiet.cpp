#include "platform/app/sdl/wayland_quiet.h"

#if defined(__linux__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#endif

namespace tb {

#if defined(__linux__)

namespace {

// The library's own handler prints every message to stderr; this one does the
// same except for the missing runtime folder, which only means "no Wayland
// session here". When no video driver is left, SDL_Init fails and the game
// says so itself.
void passOnWaylandMessage(const char* format, va_list args) {
    if (std::strstr(format, "XDG_RUNTIME_DIR") != nullptr) return;
    std::vfprintf(stderr, format, args);
}

using Handler = void (*)(const char*, va_list);
using SetHandler = void (*)(Handler);

}  // namespace

void quietWaylandProbe() {
    // Loaded by name, as SDL loads it: the game needs no Wayland to build or
    // run. The handle stays open so that SDL finds the handler in place.
    void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_GLOBAL);
    if (!wayland) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(wayland, "wl_log_set_handler_client")))
        set(&passOnWaylandMessage);
}

#else

void quietWaylandProbe() {}

#endif

}  // namespace tb
