/*
 * Gives indexed access to a renderer's materials and registers its content fields. Setters go
 * through the growing lookup and can lengthen the list, while getters use the const one and leave
 * it alone.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialCodec.h"

namespace ws {

// A negative index means the first material. Index 2 on a list of one makes it three long, and
// growing can move the storage, so references from earlier calls may dangle.
Material& MeshRenderer::material(int index) {
    index = std::max(index, 0);
    if (static_cast<size_t>(index) >= materials_.items.size()) materials_.items.resize(static_cast<size_t>(index) + 1);
    return materials_.items[static_cast<size_t>(index)];
}

const Material& MeshRenderer::material(int index) const {
    // Out of range, readers get one shared default material.
    if (index < 0 || static_cast<size_t>(index) >= materials_.items.size()) {
        static const Material none;
        return none;
    }
    return materials_.items[static_cast<size_t>(index)];
}

Vec2 MeshRenderer::textureOffset(std::string_view property, int index) const {
    return material(index).textureOffset(property);
}

void MeshRenderer::setTextureOffset(std::string_view property, const Vec2& offset, int index) {
    material(index).setTextureOffset(property, offset);
}

float MeshRenderer::getFloat(std::string_view name, int index) const { return material(index).getFloat(name); }

void MeshRenderer::setFloat(std::string_view name, float value, int index) { material(index).setFloat(name, value); }

void MeshRenderer::registerType(TypeRegistry& registry) {
    // "material" and "materials" bind the same list, so the JSON's shape, not the key, decides
    // whether one material or the list is set.
    registry.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh_)
        .field("material", &MeshRenderer::materials_)
        .field("materials", &MeshRenderer::materials_);
}

}  // namespace ws
