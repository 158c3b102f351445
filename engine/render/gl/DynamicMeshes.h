#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "engine/render/FrameDesc.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/SceneWalker.h"

namespace ws {

class Component;
class Renderer;

// Meshes rebuilt every drawn frame: skinned meshes posed on the CPU (a few
// thousand vertices) and particle clouds as camera-facing quads. Each owner
// keeps one GL mesh, freed when the owner is gone.
class DynamicMeshes {
public:
    explicit DynamicMeshes(Renderer& renderer) : renderer_(renderer) {}
    ~DynamicMeshes();
    DynamicMeshes(const DynamicMeshes&) = delete;
    DynamicMeshes& operator=(const DynamicMeshes&) = delete;

    // Adds this frame's draw items for the view's skinned meshes and particles.
    void addItems(const SceneView& view, FrameDesc& frame);

private:
    struct Entry {
        Ref<Component> owner;
        MeshId id = kInvalidId;
        MeshData data;
        Material material;
        bool used = false;
    };
    Entry& entryFor(Component* owner);
    void upload(Entry& e);

    Renderer& renderer_;
    std::map<const Component*, Entry> entries_;
};

}  // namespace ws
