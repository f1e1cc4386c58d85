#pragma once
// A model's vertices in a GL buffer, ready to draw with the scene shader:
// skinned ones as they are, those made in code as moved by their part's bone.
#include "platform/render/gl_api.h"
#include "platform/model/model_data.h"
#include "platform/render/mesh_builder.h"

#include <cstdint>
#include <vector>

namespace tb {

class GpuMesh {
public:
    GpuMesh(const GlApi& gl, const std::vector<SkinVertex>& vertices);
    GpuMesh(const GlApi& gl, const std::vector<MeshVertex>& vertices);
    // Shared vertices drawn through indices (a grid: each corner shaded once).
    GpuMesh(const GlApi& gl, const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw(GLenum mode = GL_TRIANGLES) const;
    // A run of an indexed mesh's triangles.
    void drawIndices(int first, int count) const;
    bool empty() const { return count_ == 0; }

private:
    const GlApi& gl_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace tb
