// The flyer's look is drawing-only: a headless level runs none of it.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleCloud.h"
#include "engine/render/Presenter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/wing.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

class FlyerHeadless : public LevelScene {};

TEST_F(FlyerHeadless, NoPoseSkinOrParticlesAreMadeWithoutDrawing) {
    start(1, "", true);
    runFor(12.0);
    EXPECT_EQ(PresenterList::of(*engine), nullptr);
    Object& flyer = player().object();
    EXPECT_EQ(flyer.getComponentInChildren<SkinnedMeshRenderer>(true), nullptr);
    EXPECT_EQ(flyer.getComponentInChildren<ParticleCloud>(true), nullptr);
}

}  // namespace
}  // namespace ws::test
