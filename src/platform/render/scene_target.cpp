/*
 * Gives the scene an off-screen colour and depth buffer of its own size and then scales the
 * picture to an area of the output. bind comes before the scene is drawn and present after it.
 * present tries a framebuffer blit where that is preferred and otherwise draws a textured
 * rectangle, remembering whether the blit worked.
 */
#include "platform/render/scene_target.h"

#include <cstring>

namespace tb {

namespace {

// Vertices 0 to 3 give (0, 0), (1, 0), (0, 1) and (1, 1), the order a triangle strip needs to fill
// the screen.
const char* kCopyVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

}  // namespace

SceneTarget::SceneTarget(const GlApi& gl) : gl_(gl), copy_(gl, kCopyVertex, kCopyFragment) {
    gl_.GenVertexArrays(1, &vao_);
}

SceneTarget::~SceneTarget() {
    release();
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

// Draws into whichever framebuffer and viewport are current, so the caller sets both first.
void SceneTarget::stretch() const {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    copy_.use();
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, color_);
    gl_.Uniform1i(copy_.uniform("uScene"), 0);
    gl_.BindVertexArray(vao_);
    gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl_.BindVertexArray(0);
}

void SceneTarget::present(glm::ivec2 origin, glm::ivec2 area) {
    if (preferBlit_ && blit_ != Blit::Refused && framebuffer_) {
        // Old errors are drained first, so the check after the blit sees the blit's own result.
        if (blit_ == Blit::Untried)
            while (gl_.GetError() != GL_NO_ERROR) {}
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl_.BlitFramebuffer(0, 0, size_.x, size_.y, origin.x, origin.y, origin.x + area.x, origin.y + area.y,
                            GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (blit_ == Blit::Works) return;
        // Asked once: a working blit skips GetError from then on, and a refused one falls through
        // to stretch, so this frame is still shown.
        blit_ = gl_.GetError() == GL_NO_ERROR ? Blit::Works : Blit::Refused;
        if (blit_ == Blit::Works) return;
    }
    gl_.Viewport(origin.x, origin.y, area.x, area.y);
    stretch();
}

// Names and size go back to zero, so a second call deletes nothing and the next bind builds
// everything again.
void SceneTarget::release() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl_.DeleteTextures(1, &color_);
    if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

bool SceneTarget::bind(glm::ivec2 size) {
    if (size != size_ || !framebuffer_) {
        release();
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.GenTextures(1, &color_);
        gl_.BindTexture(GL_TEXTURE_2D, color_);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_.GenRenderbuffers(1, &depth_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // On failure nothing is kept and framebuffer 0 is bound; size_ is still zero, so the next
        // bind tries afresh.
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            return false;
        }
        size_ = size;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Viewport(0, 0, size.x, size.y);
    // Depth only: the scene's sky covers every pixel nothing else does, and a
    // software GL pays for each cleared one.
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    return true;
}

// Needs a current GL context; without a renderer name it settles for full size. A scale of 0.5 on
// both sides leaves a quarter of the pixels: 1280 by 720 becomes 640 by 360.
float sceneScaleFor(const GlApi& gl) {
    const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    if (!renderer) return 1.0f;
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (std::strstr(renderer, software)) return 0.5f;
    return 1.0f;
}

}  // namespace tb
