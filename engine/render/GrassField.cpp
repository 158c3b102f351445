/*
 * Lays out grass patches as a list of transforms, computed from the component's fields on the
 * first call to patches() and cached from then on. The grid is fitted to the field first, then
 * each cell draws its offset, turn and height from one seeded generator, and cells that overlap a
 * clear rectangle are dropped. Later changes to the fields do not reach a list already made.
 */
#include "engine/render/GrassField.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Facets.h"
#include "engine/render/MaterialCodec.h"

namespace ws {

void GrassField::onCreate() {
    // The renderer keeps what has a draw distance out of the shadow map and away from far views.
    material_.setFloat("_DrawDistance", drawDistance_);
}

const std::vector<Mat4>& GrassField::patches() const {
    if (made_) return patches_;
    // Set before the early returns, so a rejected field stays empty and its warning is logged
    // once.
    made_ = true;
    // Centres on an even grid over the field, kept a patch's jitter inside its edges.
    const float jitter = 0.15f * patch_;
    // With size 100 and patch 16, jitter is 2.4 and usable 79.2, giving 5 centres 19.8 apart. The
    // outermost reaches 39.6 + 2.4 + 8 = 50, exactly the edge.
    const Vec2 usable = size_ - Vec2(patch_ + 2.0f * jitter);
    if (patch_ <= 0.0f || usable.x < 0.0f || usable.y < 0.0f) return patches_;
    const int across = static_cast<int>(usable.x / patch_) + 1, along = static_cast<int>(usable.y / patch_) + 1;
    const float dx = across > 1 ? usable.x / static_cast<float>(across - 1) : 0.0f;
    const float dz = along > 1 ? usable.y / static_cast<float>(along - 1) : 0.0f;
    if (static_cast<size_t>(across) * static_cast<size_t>(along) > kMostPatches) {
        Log::warning("GrassField on \"" + object().name() + "\": " + std::to_string(across) + " x " +
                     std::to_string(along) + " patches is more than " + std::to_string(kMostPatches) +
                     "; field \"size\" or \"patch\" is off, no grass drawn");
        return patches_;
    }
    procedural::Dice dice(static_cast<std::uint32_t>(seed_));
    patches_.reserve(static_cast<size_t>(across) * static_cast<size_t>(along));
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < across; ++i) {
            // Every patch rolls its dice, kept or not, so clearing a spot moves no other patch.
            const float x = -0.5f * usable.x + static_cast<float>(i) * dx + dice.range(-jitter, jitter);
            const float z = -0.5f * usable.y + static_cast<float>(j) * dz + dice.range(-jitter, jitter);
            // Whole quarter turns keep the square's footprint aligned with the axes, which the
            // overlap test below relies on.
            const float turn = std::floor(dice.range(0.0f, 4.0f)) * 90.0f;
            const float tall = dice.range(0.8f, 1.2f);
            bool kept = true;
            for (const Vec4& c : clear_) {
                // Overlap needs both axes. For a half width of 5 and a patch of 16, centres nearer
                // than 13 in x count; merely touching edges does not.
                if (std::abs(x - c.x) < c.z + 0.5f * patch_ && std::abs(z - c.y) < c.w + 0.5f * patch_) kept = false;
            }
            if (!kept) continue;
            patches_.push_back(math::trs(Vec3(x, 0, z), glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0)),
                                         Vec3(patch_, tall, patch_)));
        }
    }
    return patches_;
}

void GrassField::registerType(TypeRegistry& registry) {
    registry.add<GrassField>("GrassField")
        .field("mesh", &GrassField::mesh_)
        .field("material", &GrassField::material_)
        .field("size", &GrassField::size_)
        .field("patch", &GrassField::patch_).range(1, 1000)
        .field("seed", &GrassField::seed_)
        .field("clear", &GrassField::clear_)
        .field("drawDistance", &GrassField::drawDistance_).range(0, 100000);
}

}  // namespace ws
