/*
 * Holds a triangle mesh in one vertex and one index buffer, and draws it instanced from a caller's
 * buffer or once with constant instance values. The vertex array remembers the attribute pointers
 * and the index buffer, so a draw binds just that. Each draw path switches the instance arrays on
 * or off for itself, so the two can be mixed in either order.
 */
#include "engine/render/gl/GpuMesh.h"

#include <epoxy/gl.h>

namespace ws {

namespace {

constexpr GLuint kFirstInstanceAttribute = 4;
// Locations 4 to 13; ten vec4 make the 40 floats of InstanceData, so the two must change together.
constexpr GLuint kInstanceAttributes = 10;  // model (4), normal (3), color, uv, params

const void* byteOffset(size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

std::unique_ptr<GpuMesh> GpuMesh::create(const MeshData& data) {
    std::unique_ptr<GpuMesh> m(new GpuMesh());
    m->indexCount_ = static_cast<int>(data.indices.size());
    m->vertexCount_ = data.vertices.size();
    m->bounds_ = data.bounds();
    glGenVertexArrays(1, &m->vao_);
    glBindVertexArray(m->vao_);
    glGenBuffers(1, &m->vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m->ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, color)));
    // Divisor 1 steps these once per instance. The vertex array keeps it, while the pointers wait
    // for drawInstanced().
    for (GLuint a = 0; a < kInstanceAttributes; ++a) glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
    glBindVertexArray(0);
    return m;
}

bool GpuMesh::update(const MeshData& data) {
    // The indices are not uploaded again, so the new mesh must also join its vertices in the same
    // order.
    if (static_cast<int>(data.indices.size()) != indexCount_ || data.vertices.size() != vertexCount_) return false;
    bounds_ = data.bounds();
    // The attribute pointers refer to the buffer's name, which outlives its storage, so the vertex
    // array needs no change.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage rather than a write into the old, which the last frame may still be drawing.
    const auto bytes = static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.vertices.data());
    return true;
}

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::drawInstanced(unsigned buffer, size_t offset, int count) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint a = 0; a < kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + a);
        // Each vec4 is 16 bytes: a = 4 reads from offset + 64, which is float 16, kNormal.
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              byteOffset(offset + a * 4 * sizeof(float)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    // With its array off, an attribute reads the context's constant value, which belongs to no
    // mesh.
    for (GLuint a = 0; a < kInstanceAttributes; ++a) glDisableVertexAttribArray(kFirstInstanceAttribute + a);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::setConstantInstance(const InstanceData& d) {
    const float* f = d.v;
    for (GLuint a = 0; a < kInstanceAttributes; ++a) glVertexAttrib4fv(kFirstInstanceAttribute + a, f + a * 4);
}

}  // namespace ws
