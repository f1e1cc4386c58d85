#pragma once
// A linked GL program from GLSL ES 3.00 sources. The sources start without a
// #version line; the right one is prepended for GLES/WebGL2 or desktop core.
#include "platform/render/gl_api.h"

#include <string>

namespace tb {

class Shader {
public:
    Shader(const GlApi& gl, const char* vertexSource, const char* fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    void use() const { gl_.UseProgram(program_); }
    GLint uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

private:
    GLuint compile(GLenum kind, const char* source);

    const GlApi& gl_;
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace tb
