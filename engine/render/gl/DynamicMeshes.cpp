/*
 * Rebuilds skinned meshes and particle clouds on the CPU each frame and keeps one renderer mesh
 * per owning component for them. addItems clears the used marks, fills and uploads an entry for
 * each owner in the view, queues its draw item, then destroys the meshes of owners that were not
 * seen. Entries keep their vertex data and mesh id between frames, so a steady owner updates its
 * mesh rather than creating a new one.
 */
#include "engine/render/gl/DynamicMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/ParticleCloud.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/Renderer.h"

namespace ws {
namespace {

// Quads grow in steps, so a cloud whose count changes a little keeps its GL buffers.
size_t roundedQuads(size_t n) { return (n + 63) / 64 * 64; }

void buildQuads(const ParticleCloud& cloud, const CameraDesc& camera, MeshData& out) {
    // 65 particles take 128 quads, and the spare ones are collapsed at the end.
    const size_t quads = roundedQuads(cloud.particles.size());
    out.vertices.assign(quads * 4, MeshVertex{});
    // The index pattern depends only on the number of quads, so it is rewritten only when that
    // changes.
    if (out.indices.size() != quads * 6) {
        out.indices.resize(quads * 6);
        for (size_t q = 0; q < quads; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t idx[6] = {b, b + 3, b + 1, b + 1, b + 3, b + 2};
            for (int k = 0; k < 6; ++k) out.indices[q * 6 + static_cast<size_t>(k)] = idx[k];
        }
    }
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
    for (size_t i = 0; i < cloud.particles.size(); ++i) {
        const ParticleCloud::Particle& p = cloud.particles[i];
        const glm::vec3 toCamera = camera.position - p.position;
        glm::vec3 corner[4];
        // A stretched particle runs from its position to position + stretch, with its width square
        // to both the stretch and the line to the camera, so it shows its broad side.
        if (glm::dot(p.stretch, p.stretch) > 1e-8f) {
            glm::vec3 side = glm::cross(p.stretch, toCamera);
            const float len = glm::length(side);
            // A stretch pointing straight at the camera has no such direction; the camera's right
            // stands in, avoiding a division by zero.
            side = len > 1e-6f ? side / len * p.size : right * p.size;
            corner[0] = p.position - side;
            corner[1] = p.position + side;
            corner[2] = p.position + p.stretch + side;
            corner[3] = p.position + p.stretch - side;
        } else {
            // size is half a side, so the quad measures 2 * size across.
            const glm::vec3 r = right * p.size, u = up * p.size;
            corner[0] = p.position - r - u;
            corner[1] = p.position + r - u;
            corner[2] = p.position + r + u;
            corner[3] = p.position - r + u;
        }
        // Front faces toward the camera (culling is on for blended meshes).
        if (glm::dot(glm::cross(corner[3] - corner[0], corner[1] - corner[0]), toCamera) < 0.0f) {
            // Swapping both pairs reverses the winding but keeps the outline, so the shared index
            // pattern still fits. The texture coordinates go by corner number, so the image is
            // mirrored sideways.
            std::swap(corner[0], corner[1]);
            std::swap(corner[2], corner[3]);
        }
        // A particle exactly at the camera would normalize to NaN, hence the fixed fallback.
        const glm::vec3 normal = glm::length(toCamera) > 1e-6f ? glm::normalize(toCamera) : glm::vec3(0, 1, 0);
        static const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            MeshVertex& v = out.vertices[i * 4 + static_cast<size_t>(k)];
            v.position = corner[k];
            v.uv = uvs[k];
            v.normal = normal;
            v.color = p.color;
        }
    }
    // Unused quads sit at the first particle with no area.
    const glm::vec3 parked = cloud.particles.empty() ? glm::vec3(0) : cloud.particles[0].position;
    // All four corners coincide, so nothing is rasterized, and sharing a real particle's position
    // keeps these vertices from stretching the mesh's extent to the origin.
    for (size_t i = cloud.particles.size() * 4; i < out.vertices.size(); ++i) {
        out.vertices[i].position = parked;
        out.vertices[i].color = glm::vec4(0);
    }
}

}  // namespace

// The meshes belong to the renderer, which must still be alive here.
DynamicMeshes::~DynamicMeshes() {
    for (auto& [owner, e] : entries_)
        if (e.id != kInvalidId) renderer_.destroyMesh(e.id);
}

// Entries are keyed by raw address, which can be reused, so the stored Ref is compared too before
// an entry is trusted. Fetching an entry also marks it used, which spares it from the sweep in
// addItems.
DynamicMeshes::Entry& DynamicMeshes::entryFor(Component* owner) {
    auto it = entries_.find(owner);
    if (it != entries_.end() && it->second.owner.get() != owner) {
        // A new component at a dead one's address.
        if (it->second.id != kInvalidId) renderer_.destroyMesh(it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.owner = Ref<Component>(owner);
        it = entries_.emplace(owner, std::move(e)).first;
    }
    it->second.used = true;
    return it->second;
}

// The first upload with geometry creates the mesh; later ones keep its id and replace the
// contents.
void DynamicMeshes::upload(Entry& e) {
    if (e.data.indices.empty()) return;
    if (e.id == kInvalidId)
        e.id = renderer_.createMesh({e.data});
    else
        renderer_.updateMesh(e.id, e.data);
}

// frame.camera must be set beforehand, because the particle quads are turned toward it.
void DynamicMeshes::addItems(const SceneView& view, FrameDesc& frame) {
    for (auto& [owner, e] : entries_) e.used = false;
    for (const SceneView::Skinned& s : view.skinned) {
        Entry& e = entryFor(s.renderer);
        skinMesh(*s.renderer->mesh, s.renderer->palette, s.renderer->flex, e.data);
        upload(e);
        // Skinned vertices are placed by the owner's world matrix, while particle quads below are
        // built in world space and take the identity.
        if (e.id != kInvalidId) frame.items.push_back({e.id, s.world, &s.renderer->material});
    }
    for (ParticleCloud* cloud : view.particles) {
        Entry& e = entryFor(cloud);
        buildQuads(*cloud, frame.camera, e.data);
        upload(e);
        e.material.color = glm::vec4(1, 1, 1, 0.99f);  // drawn blended, after the opaque world
        e.material.texture = "soft_dot";
        e.material.setFloat("_Emission", cloud->emission);
        // The frame keeps a pointer to this material, so the entry must stay at its address until
        // the frame has been drawn.
        if (e.id != kInvalidId) frame.items.push_back({e.id, glm::mat4(1.0f), &e.material});
    }
    // Owners gone or not drawn this frame give their buffers back.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Only entries that queued nothing in this call are removed, so no new item refers to a
        // destroyed mesh.
        if (!it->second.used) {
            if (it->second.id != kInvalidId) renderer_.destroyMesh(it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ws
