// The prototypes are wanted here (gl_api.h hides them elsewhere) so their
// addresses can be taken.
#define GL_GLES_PROTOTYPES 1
#include <GLES3/gl3.h>

#include "platform/app/web/gl_table.h"
#include "platform/render/gl_api.h"

#include <cstring>

namespace tb {

void* webGlFunction(const char* name) {
#define TB_GL_ENTRY(type, fn) \
    if (std::strcmp(name, "gl" #fn) == 0) return reinterpret_cast<void*>(&gl##fn);
    TB_GL_FUNCTIONS(TB_GL_ENTRY)
#undef TB_GL_ENTRY
    return nullptr;
}

}  // namespace tb
