#pragma once
// Coloured, textured quads on the 1280x720 reference screen, batched per
// texture and drawn in the order they were added (later on top).
#include "platform/render/gl_api.h"
#include "platform/render/shader.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace tb {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float lift;  // 0..1 towards white (a hovered button)
};

class UiBatch {
public:
    explicit UiBatch(const GlApi& gl);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool ok() const { return shader_.ok(); }
    const Shader& shader() const { return shader_; }
    GLuint whiteTexture() const { return white_; }
    // Plain colour from this texture's point instead of the batch's own white
    // texture (the UI atlas's white cell), so colour and sprites share a call.
    void useWhite(GLuint texture, glm::vec2 uv) {
        whiteSource_ = texture;
        whiteUv_ = uv;
    }

    // texture 0 means plain colour. `alphaOnly` textures (the font) tint white.
    void quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
              float lift = 0.0f);
    void rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) { quad(0, min, max, {0, 0}, {1, 1}, color); }
    void flush();
    // The reference screen the quads are laid out on (it maps onto the viewport).
    void setScreenSize(glm::vec2 size) {
        flush();
        screenSize_ = size;
    }

private:
    const GlApi& gl_;
    Shader shader_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    GLuint texture_ = 0;
    GLuint whiteSource_ = 0;
    glm::vec2 whiteUv_{0.5f};
    glm::vec2 screenSize_{1280.0f, 720.0f};
    std::vector<UiVertex> vertices_;
};

}  // namespace tb
