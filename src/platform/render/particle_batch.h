#pragma once
// Every emitter's particles as camera-facing soft discs, in one draw call:
// the vertices of all of them go into one stream buffer each frame.
#include "platform/render/gl_api.h"
#include "platform/render/shader.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace tb {

class ParticleEmitter;

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 corner;  // -1..1 across the disc
    glm::vec4 color;
};

class ParticleBatch {
public:
    explicit ParticleBatch(const GlApi& gl);
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    bool ok() const { return shader_.ok(); }
    const Shader& shader() const { return shader_; }
    // Blended over what is drawn, tested against its depth, writing none.
    void draw(const std::vector<const ParticleEmitter*>& emitters, const glm::mat4& view, const glm::mat4& viewProj);

private:
    const GlApi& gl_;
    Shader shader_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<ParticleVertex> vertices_;  // kept: refilled each frame without allocating
};

}  // namespace tb
