/*
 * Uploads vertices once into static GL buffers and draws them through a vertex array object.
 * Unskinned vertices are first widened by asSkinned, so a single layout and attribute setup serves
 * every mesh. The indexed constructor builds on the plain one and adds an element buffer, whose
 * presence decides how draw works. A current GL context is needed from construction to
 * destruction.
 */
#include "platform/render/gpu_mesh.h"

#include <cstdint>

#include <cstddef>

namespace tb {

namespace {

std::vector<SkinVertex> asSkinned(const std::vector<MeshVertex>& vertices) {
    std::vector<SkinVertex> out;
    out.reserve(vertices.size());
    for (const MeshVertex& v : vertices)
        out.push_back({v.position, v.normal, v.color, glm::vec4(0.0f), glm::vec4(1, 0, 0, 0)});
    return out;
}

}  // namespace

GpuMesh::GpuMesh(const GlApi& gl, const std::vector<MeshVertex>& vertices) : GpuMesh(gl, asSkinned(vertices)) {}

GpuMesh::GpuMesh(const GlApi& gl, const std::vector<SkinVertex>& vertices)
    : gl_(gl), count_(static_cast<GLsizei>(vertices.size())) {
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(SkinVertex));
    const std::size_t offsets[] = {offsetof(SkinVertex, position), offsetof(SkinVertex, normal),
                                   offsetof(SkinVertex, color), offsetof(SkinVertex, joints),
                                   offsetof(SkinVertex, weights)};
    const GLint sizes[] = {3, 3, 3, 4, 4};
    for (GLuint i = 0; i < 5; ++i) {
        gl_.EnableVertexAttribArray(i);
        // Attribute i reads from the buffer bound to GL_ARRAY_BUFFER at this call, so vbo_ must
        // still be bound. Locations 0 to 4 must match the shader's inputs.
        gl_.VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[i]));
    }
    gl_.BindVertexArray(0);
}

GpuMesh::GpuMesh(const GlApi& gl, const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices)
    : GpuMesh(gl, vertices) {
    // From here count_ means indices and no longer vertices.
    count_ = static_cast<GLsizei>(indices.size());
    gl_.BindVertexArray(vao_);
    gl_.GenBuffers(1, &ibo_);
    // The element buffer binding is stored in the vertex array, so this must happen while vao_ is
    // bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    gl_.BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw(GLenum mode) const {
    if (!count_) return;
    gl_.BindVertexArray(vao_);
    if (ibo_)
        gl_.DrawElements(mode, count_, GL_UNSIGNED_INT, nullptr);
    else
        gl_.DrawArrays(mode, 0, count_);
    gl_.BindVertexArray(0);
}

void GpuMesh::drawIndices(int first, int count) const {
    if (!ibo_ || count <= 0) return;
    gl_.BindVertexArray(vao_);
    // first and count are in indices, and GL wants a byte offset: first 6 with count 3 starts at
    // byte 24 and draws the third triangle. The run must lie within the uploaded indices.
    gl_.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    gl_.BindVertexArray(0);
}

}  // namespace tb
