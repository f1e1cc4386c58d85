/*
 * Compiles two GLSL sources and links them into one program, all in the constructor. A failed
 * stage or link leaves `program_` at 0 and puts the GL's log in `error_`, prefixed with the step
 * that failed, so `ok()` has to be tested before use. A current GL context is needed throughout,
 * the destructor included.
 */
#include "platform/render/shader.h"

#include <vector>

namespace tb {

Shader::Shader(const GlApi& gl, const char* vertexSource, const char* fragmentSource) : gl_(gl) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped after a vertex failure, so that stage's message stays in `error_`.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        // compile() has already deleted a stage that failed, so only a good vertex shader can be
        // left over.
        if (vs) gl_.DeleteShader(vs);
        return;
    }
    const GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vs);
    gl_.AttachShader(program, fs);
    gl_.LinkProgram(program);
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::vector<char> text(2048);
        gl_.GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error_ = std::string("link: ") + text.data();
        gl_.DeleteProgram(program);
        return;
    }
    program_ = program;
}

Shader::~Shader() {
    if (program_) gl_.DeleteProgram(program_);
}

GLuint Shader::compile(GLenum kind, const char* source) {
    const char* header = gl_.desktop ? "#version 330 core\n" : "#version 300 es\n";
    const char* precision = "precision highp float;\n";
    // The #version line has to come before any other code, so the header goes first.
    const char* parts[] = {header, precision, source};
    const GLuint shader = gl_.CreateShader(kind);
    gl_.ShaderSource(shader, 3, parts, nullptr);
    gl_.CompileShader(shader);
    GLint compiled = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::vector<char> text(2048);
        gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error_ = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + text.data();
        gl_.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace tb
