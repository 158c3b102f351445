// Locked level tiles show their padlock on a plate that hides the tile's greyed
// picture and number: no grey star behind the lock.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "tests/menuflow/RealMenu.h"

namespace ws::test {
namespace {

class LevelGridTest : public RealMenu {
protected:
    ui::UiRect rectOf(const std::string& path) const { return ui::UiLayout::frameOf(find(path))->screenRect(); }
    // Draw order of the visible UI (later draws over earlier).
    int drawIndex(const std::string& path) const {
        // The position in the layout list serves as the draw order. An object that is not in the
        // list gives -1, which sorts before every drawn one.
        const auto nodes = engine->services().get<ui::UiSystem>()->layout();
        const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const ui::UiNode& n) { return n.object == &find(path); });
        return it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
    }
};

// Half a unit of slack on each side absorbs rounding: an inner left edge at 100 still counts as
// inside an outer one at 100.5.
bool inside(const ui::UiRect& inner, const ui::UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
           inner.max.y <= outer.max.y + 0.5f;
}

TEST_F(LevelGridTest, LockedTilesShowThePadlockOverAPlateNotAGreyStar) {
    // The script presses Play at 5 s, so the 7 s limit below leaves about two seconds for the grid
    // to appear.
    start("Menu", "{\"t\": 5.0, \"click\": \"Canvas/Mainmenu/Set1/Play\"}\n");
    ASSERT_TRUE(runUntil([&] { return active("Canvas/Levels/Grid/Level15"); }, 7.0));
    // Gives the page time to settle before its rectangles are measured.
    runFor(0.8);
    EXPECT_FALSE(active("Canvas/Levels/Grid/Level1/Lock"));
    // Only level 1 is open at this start, so the other fourteen tiles must each carry a lock.
    for (int level = 2; level <= 15; ++level) {
        const std::string tile = "Canvas/Levels/Grid/Level" + std::to_string(level);
        SCOPED_TRACE(tile);
        ASSERT_TRUE(active(tile + "/Lock"));
        const auto* plate = find(tile + "/Lock").getComponent<ui::Image>();
        ASSERT_NE(plate, nullptr);
        // Covering the tile and being drawn later is not enough: with any alpha below 1 the grey
        // picture would show through.
        EXPECT_EQ(plate->color.a, 1.0f) << "the plate must hide what lies under it";
        for (const char* under : {"/Levelimg", "/Number"}) {
            EXPECT_TRUE(inside(rectOf(tile + under), rectOf(tile + "/Lock"))) << under << " shows round the plate";
            EXPECT_LT(drawIndex(tile + under), drawIndex(tile + "/Lock")) << under << " is drawn over the plate";
        }
        EXPECT_TRUE(active(tile + "/Lock/Icon"));
    }
}

}  // namespace
}  // namespace ws::test
