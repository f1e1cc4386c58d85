#include "platform/app/sdl/sound_library_quiet.h"

#include <cstdlib>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace tb {

#if defined(__linux__)

namespace {

// The shape ALSA calls its error handler with.
void dropMessage(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void quietSoundLibraryMessages() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // a developer's own setting stays
    // Loaded by name, so the game does not need ALSA to build or run. The
    // handle stays open: OpenAL loads the same library later and must find
    // the handler in place.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&dropMessage);
}

#else

void quietSoundLibraryMessages() {}

#endif

}  // namespace tb
