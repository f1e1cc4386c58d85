#pragma once
// WebGL2 has no GetProcAddress worth using; the loader hands out the
// addresses of emscripten's GL functions by name.
namespace tb {

void* webGlFunction(const char* name);

}  // namespace tb
