// The complete screen's stars: one, two or three gold stars in three slots that
// always show (no gaps), all of them clear of the title.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/UiLayout.h"
#include "game/level/UIcontrol.h"
#include "tests/levels/LevelScene.h"

namespace ws::test {
namespace {

constexpr const char* kBox = "Canvas/Levelcompleteset/Box/";

class ResultStarsTest : public LevelScene {
protected:
    ui::UiRect rectOf(const std::string& name) const {
        return ui::UiLayout::frameOf(find(kBox + name))->screenRect();
    }
};

bool overlap(const ui::UiRect& a, const ui::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(ResultStarsTest, OneTwoOrThreeStarsInTheirSlotsClearOfTheTitle) {
    struct Case {
        float finished;  // of a 120 s limit
        int stars;
    };
    for (const Case& c : {Case{59, 3}, Case{79, 2}, Case{100, 1}}) {
        SCOPED_TRACE(c.stars);
        start(3);
        runFor(0.5);
        UIcontrol::_Timervalue = 120;
        UIcontrol::_Finishedtime = c.finished;
        find("Canvas/Levelcompleteset").setActive(true);
        runFor(0.6);  // the stars have spun
        for (int i = 1; i <= 3; ++i) {
            const std::string star = "Star" + std::to_string(i), slot = "Slot" + std::to_string(i);
            EXPECT_EQ(active(kBox + star), i <= c.stars) << star;
            EXPECT_TRUE(active(kBox + slot)) << slot << " leaves a gap";
            EXPECT_FALSE(overlap(rectOf(star), rectOf("Title"))) << star << " overlaps the title";
            EXPECT_EQ(rectOf(star).center(), rectOf(slot).center());
        }
        engine.reset();
    }
}

}  // namespace
}  // namespace ws::test
