#include "app/TerrainColliderFeed.h"

#include "engine/core/Engine.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Terrain.h"

namespace ws {

void TerrainColliderFeed::beginFrame(Engine& engine) {
    // Look for terrains once per loaded scene; afterwards only re-feed those whose heights changed.
    if (scanned_ != &engine.activeScene()) {
        scanned_ = &engine.activeScene();
        fed_.clear();
        for (Terrain* t : engine.findComponents<Terrain>()) fed_[t] = {Ref<Terrain>(t), 0u};
    }
    for (auto& [raw, entry] : fed_) {
        Terrain* t = entry.first.get();
        if (!t || entry.second == t->version() + 1) continue;
        TerrainCollider* collider = t->object().getComponent<TerrainCollider>();
        if (!collider) continue;
        const Heightfield& h = t->heightfield();
        if (!h.valid()) continue;
        collider->setHeights({h.columns, h.rows, h.spacingX, h.spacingZ, h.heights});
        entry.second = t->version() + 1;  // +1 so a fresh terrain (version 0) is fed once
    }
}

}  // namespace ws
