/*
 * Expands each particle into a square facing the camera and draws all of them with a single call,
 * the fragment shader cutting each square to a soft disc. The constructor records the vertex
 * layout once; draw rebuilds the vertices on the CPU, uploads them and restores the depth mask and
 * blend switch. Particles are blended in emitter order, without sorting by depth.
 */
#include "platform/render/particle_batch.h"

#include "platform/fx/particle_emitter.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace tb {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
out vec2 vCorner;
out vec4 vColor;
uniform mat4 uViewProj;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

}  // namespace

ParticleBatch::ParticleBatch(const GlApi& gl) : gl_(gl), shader_(gl, kVertex, kFragment) {
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.BindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, since each pointer captures
    // the buffer bound at that moment. The locations 0, 1 and 2 match the vertex shader's.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    gl_.BindVertexArray(0);
}

// Needs the GL context still current and `gl_` still alive, as it is held by reference.
ParticleBatch::~ParticleBatch() {
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteVertexArrays(1, &vao_);
}

void ParticleBatch::draw(const std::vector<const ParticleEmitter*>& emitters, const glm::mat4& view,
                         const glm::mat4& viewProj) {
    vertices_.clear();
    // The camera's right and up in the world: the rows of the view's rotation.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    for (const ParticleEmitter* e : emitters)
        for (const Particle& p : e->sim().particles()) {
            // The size is the full width, while the corners are offsets from the centre.
            const float half = 0.5f * ParticleSim::sizeOf(*e, p);
            const glm::vec4 color = ParticleSim::colorOf(*e, p);
            const glm::vec3 r = right * half, u = up * half;
            const ParticleVertex a{p.position - r - u, {-1, -1}, color}, b{p.position + r - u, {1, -1}, color},
                c{p.position + r + u, {1, 1}, color}, d{p.position - r + u, {-1, 1}, color};
            // Two triangles sharing the diagonal a to c, with no index buffer: 100 particles make
            // 600 vertices.
            vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        }
    // Leaves before any GL state is touched.
    if (vertices_.empty()) return;
    shader_.use();
    gl_.UniformMatrix4fv(shader_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Discs still hide behind solid things, but must not write depth, or the transparent edge of
    // one would cut away those behind it.
    gl_.DepthMask(GL_FALSE);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ParticleVertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

}  // namespace tb
