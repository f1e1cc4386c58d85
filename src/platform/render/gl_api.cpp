/*
 * Fills the table in list order, stopping at the first entry point the loader cannot find.
 */
#include "platform/render/gl_api.h"

namespace tb {

std::string GlApi::load(Loader loader) {
#define TB_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!(name)) return "gl" #name;
    TB_GL_FUNCTIONS(TB_GL_LOAD)
#undef TB_GL_LOAD
    return {};
}

}  // namespace tb
