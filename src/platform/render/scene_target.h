#pragma once
// An offscreen colour and depth buffer for the 3D scene at a lower
// resolution than the window, stretched onto it afterwards. Software GL
// (llvmpipe on CI and desktops without a GPU) is bound by pixels, so there
// the scene is drawn at half size and the UI stays sharp.
#include "platform/render/gl_api.h"

#include <glm/vec2.hpp>

namespace tb {

class SceneTarget {
public:
    explicit SceneTarget(const GlApi& gl) : gl_(gl) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a buffer of `size` (made or remade as needed); false if the GL refuses.
    bool bind(glm::ivec2 size);
    // Stretches it onto the window's buffer at the rect (GL's bottom-left origin).
    void blitTo(glm::ivec2 origin, glm::ivec2 size) const;

private:
    void release();

    const GlApi& gl_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
};

// How much of the window's resolution the 3D scene gets on this GL.
float sceneScaleFor(const GlApi& gl);

}  // namespace tb
