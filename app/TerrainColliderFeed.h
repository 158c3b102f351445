#pragma once
#include <map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace ws {

class Scene;
class Terrain;

// Gives a terrain's collider the heights the terrain draws, when both sit on one object:
// the renderer's terrain and the physics' collider are peers and know nothing of each other.
class TerrainColliderFeed : public EngineSystem {
public:
    void beginFrame(Engine& engine) override;

private:
    const Scene* scanned_ = nullptr;
    std::map<Terrain*, std::pair<Ref<Terrain>, unsigned>> fed_;
};

}  // namespace ws
