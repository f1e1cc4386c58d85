/*
 * Collects quads as triangles on the CPU and draws them in one call per run of equal texture.
 * quad() appends six vertices and flushes first when the texture changes, which keeps the order of
 * drawing; setScreenSize() flushes too, so waiting quads keep the size they were laid out for. The
 * last run is drawn only when flush() is called. Blend, depth and cull state are used as they
 * stand.
 */
#include "platform/render/ui_batch.h"

#include <cstddef>

namespace tb {

namespace {

// The attribute locations have to match the indices set up in the constructor. y is flipped
// because the screen's origin is at the top left: (0, 0) becomes (-1, 1) and (1280, 720) becomes
// (1, -1).
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aLift;
out vec2 vUv;
out vec4 vColor;
out float vLift;
uniform vec2 uScreen;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLift = aLift;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Lift mixes only the colour towards white and leaves alpha alone, so a lifted sprite keeps its
// shape.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vLift;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(mix(c.rgb, vec3(1.0), vLift), c.a);
}
)";

}  // namespace

UiBatch::UiBatch(const GlApi& gl) : gl_(gl), shader_(gl, kVertex, kFragment) {
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.BindVertexArray(vao_);
    // Bound before the attribute pointers are set, since each pointer records the buffer bound at
    // that moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, lift)));
    gl_.BindVertexArray(0);
    // One white texel lets plain colour go through the same shader: white times the colour is the
    // colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiBatch::~UiBatch() {
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteVertexArrays(1, &vao_);
    gl_.DeleteTextures(1, &white_);
}

void UiBatch::quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                   float lift) {
    if (texture == 0) {
        texture = whiteSource_ ? whiteSource_ : white_;
        // Both corners share one point, so the whole quad samples a single spot of white.
        uvMin = uvMax = whiteSource_ ? whiteUv_ : glm::vec2(0.5f);
    }
    if (texture != texture_) {
        // Has to run before `texture_` changes, because flush() draws the waiting quads with it.
        // On the first quad there is nothing to draw.
        flush();
        texture_ = texture;
    }
    const UiVertex a{min, uvMin, color, lift}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, lift},
        c{max, uvMax, color, lift}, d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, lift};
    // Two triangles sharing the diagonal from a, the min corner, to c, the max corner.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::flush() {
    if (vertices_.empty()) return;
    shader_.use();
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.Uniform1i(shader_.uniform("uTexture"), 0);
    gl_.Uniform2f(shader_.uniform("uScreen"), screenSize_.x, screenSize_.y);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the buffer's whole store, so the vertex count may differ from one flush to the
    // next.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl_.BindVertexArray(0);
    vertices_.clear();
}

}  // namespace tb
