#pragma once
#include "engine/physics/Collider.h"

namespace ws {

// A static heightfield whose sample (0, 0) sits at the object's position; heights are
// metres above it (see HeightfieldShape for the layout). Takes part once it has heights.
class TerrainCollider : public Collider {
public:
    void setHeights(HeightfieldShape heights);
    const HeightfieldShape& heights() const { return heights_; }
    std::optional<ColliderShape> worldShape() const override;
    bool staticOnly() const override { return true; }

    static void registerType(TypeRegistry& registry);

private:
    HeightfieldShape heights_;
};

}  // namespace ws
