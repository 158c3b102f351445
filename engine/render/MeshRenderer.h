#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tintable.h"
#include "engine/render/Material.h"

namespace ws {

class TypeRegistry;

// Draws a built-in mesh with its materials. Plain data: the game reads and
// writes colours and texture offsets in headless runs with no GL at all.
// Content fields: mesh ("box", "sphere", "capsule", "cylinder", "torus",
// "plane"); material (changes the first) or materials (the list), see
// MaterialCodec.h. The mesh is drawn with the first material; further ones
// are kept for scripts that address materials by index.
class MeshRenderer : public Component, public Tintable {
public:
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string name) { mesh_ = std::move(name); }

    // Index 0 always exists; an index past the end grows the list.
    Material& material(int index = 0);
    const Material& material(int index = 0) const;
    int materialCount() const { return static_cast<int>(materials_.items.size()); }

    Color color() const { return materials_.items[0].color; }
    void setColor(const Color& c) { materials_.items[0].color = c; }
    Vec2 textureOffset(std::string_view property = "_MainTex", int index = 0) const;
    void setTextureOffset(std::string_view property, const Vec2& offset, int index = 0);
    float getFloat(std::string_view name, int index = 0) const;
    void setFloat(std::string_view name, float value, int index = 0);

    Color tint() const override { return color(); }
    void setTint(const Color& c) override { setColor(c); }

    // Drawn this frame: enabled, object active in the hierarchy, first material enabled.
    bool visible() const { return isActiveAndEnabled() && materials_.items[0].enabled; }

    static void registerType(TypeRegistry& registry);

private:
    std::string mesh_ = "box";
    MaterialList materials_;
};

}  // namespace ws
