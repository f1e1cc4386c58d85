#pragma once
// An offscreen colour texture and depth buffer for the 3D scene at a lower
// resolution than the window, drawn stretched onto it afterwards. Software GL
// (llvmpipe on CI and desktops without a GPU) is bound by pixels, so there
// the scene is drawn at half size and the UI stays sharp.
#include "platform/render/gl_api.h"
#include "platform/render/shader.h"

#include <glm/vec2.hpp>

namespace tb {

class SceneTarget {
public:
    explicit SceneTarget(const GlApi& gl);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a buffer of `size` (made or remade as needed); false if the GL refuses.
    bool bind(glm::ivec2 size);
    // Back to the window's buffer; the scene is then `texture()`, rows bottom first.
    void unbind() const { gl_.BindFramebuffer(GL_FRAMEBUFFER, 0); }
    GLuint texture() const { return color_; }
    // Puts the scene over `area` of the window's buffer (rows from the
    // bottom), bilinear: a framebuffer blit where the GL takes it, else
    // `stretch()`. On llvmpipe the blit is the cheaper of the two by about 2 ms
    // a frame at 1280x720 on two threads (its scaled blit once cost several
    // times the quad; Mesa 22.3's no longer does).
    void present(glm::ivec2 origin, glm::ivec2 area);
    // The quad even where the blit works: for the benchmark's comparison.
    void preferBlit(bool prefer) { preferBlit_ = prefer; }
    // Stretches the scene over the current viewport with a shader that does
    // nothing but fetch it. (llvmpipe 22.3 does not take its 8-bit rectangle
    // path for this here, with or without a BGRA texture and a target without
    // depth: it costs what any full-window pass does, 3.5 to 4.5 ms at two
    // threads.)
    void stretch() const;

private:
    void release();

    const GlApi& gl_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    Shader copy_;
    GLuint vao_ = 0;
    // Asked once (a GL error read is a round trip in a browser): a refused
    // blit means the quad from then on.
    enum class Blit { Untried, Works, Refused } blit_ = Blit::Untried;
    bool preferBlit_ = true;
};

// How much of the window's resolution the 3D scene gets on this GL.
float sceneScaleFor(const GlApi& gl);

}  // namespace tb
