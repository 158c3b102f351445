/*
 * Tests which object receives a press and what it hears until the release. A position is tested
 * against elements from the top down, the hit climbs to the nearest handler, and that handler
 * keeps the pointer until it is lifted. Recorders note each call as label and event in a shared
 * journal, and the tests compare that journal whole, so a stray event fails them as surely as a
 * lost one.
 */
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"

namespace ws::ui::test {
namespace {

using Journal = std::vector<std::string>;

// One pixel per canvas unit. Over is a later sibling of Under and overlaps it
// on x 500..1000; Label is a text on Over with no handler of its own; Cover is
// a plain image over Behind; Bare handles presses without any image.
class PointerRoutingTest : public UiFixture {
protected:
    PointerRoutingTest() {
        setScreen(1920, 1080);
        build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Under", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 1000]},
                {"type": "Image"}, {"type": "Recorder", "label": "under"}]},
            {"name": "Over", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 1000],
                 "anchoredPosition": [500, 0]},
                {"type": "Image"}, {"type": "Recorder", "label": "over"}],
             "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Text", "text": "Go"}]}]},
            {"name": "Behind", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 300],
                 "anchoredPosition": [1600, 0]},
                {"type": "Image"}, {"type": "Recorder", "label": "behind"}]},
            {"name": "Cover", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 400],
                 "anchoredPosition": [1550, 0]},
                {"type": "Image", "color": [0, 0, 0, 0]}]},
            {"name": "Bare", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200],
                 "anchoredPosition": [1600, 600]},
                {"type": "Recorder", "label": "bare"}]}
        ]})");
    }
    static constexpr Vec2 kOnlyUnder{250, 500};
    static constexpr Vec2 kOverlap{750, 500};
    static constexpr Vec2 kOnlyOver{1300, 500};
    // Label keeps the default centred anchors, so it sits in the middle of Over, which spans x 500
    // to 1500. The point is also exactly on Under's right edge.
    static constexpr Vec2 kLabel{1000, 500};
    static constexpr Vec2 kCovered{1700, 100};
    static constexpr Vec2 kBare{1700, 700};
    static constexpr Vec2 kEmpty{1900, 1000};
};

TEST_F(PointerRoutingTest, TheTopmostHandlerKeepsThePressThroughDragAndRelease) {
    down(kOverlap);
    move(kOnlyUnder);  // dragged off onto Under: still Over's
    up(kOnlyUnder);
    // The release still goes to Over, so a handler that was pressed can undo its pressed look even
    // when no click follows.
    EXPECT_EQ(journal(), (Journal{"over:down", "over:drag", "over:up"}));  // no click: released elsewhere

    Recorder::journal().clear();
    tap(kOnlyUnder);
    // A click is sent after the release that completes it, never before.
    EXPECT_EQ(journal(), (Journal{"under:down", "under:up", "under:click"}));
}

TEST_F(PointerRoutingTest, EventsCarryPositionDeltaPressPositionAndPointer) {
    // An id other than the default shows that it is carried along and not filled in.
    down(kOverlap, 3);
    move(kOverlap + Vec2(10, -20), 3);
    move(kOverlap + Vec2(10, -20), 3);  // no movement, no drag
    up(kOverlap + Vec2(10, -20), 3);
    const auto& ev = get<Recorder>("Canvas/Over")->events;
    // Asserted before the indexing below, which relies on this order: 0 is the press, 1 the drag
    // and 2 the release.
    ASSERT_EQ(journal(), (Journal{"over:down", "over:drag", "over:up", "over:click"}));
    for (const auto& e : ev) {
        EXPECT_EQ(e.pointerId, 3);
        // The press position stays at the starting point in every event, while position follows
        // the pointer.
        EXPECT_EQ(e.pressPosition, kOverlap);
        EXPECT_EQ(e.pressCamera, nullptr);
        EXPECT_FALSE(e.scripted);
    }
    EXPECT_EQ(ev[0].position, kOverlap);
    EXPECT_EQ(ev[0].delta, Vec2(0, 0));
    EXPECT_EQ(ev[1].position, kOverlap + Vec2(10, -20));
    // The delta is counted from the previous position of this pointer. The release repeats the
    // last position, so its delta is zero.
    EXPECT_EQ(ev[1].delta, Vec2(10, -20));
    EXPECT_EQ(ev[2].delta, Vec2(0, 0));
}

TEST_F(PointerRoutingTest, HitsBubbleUpToAHandlerAndImagesBlock) {
    tap(kLabel);  // the text has no handler: its parent takes it
    EXPECT_EQ(journal(), (Journal{"over:down", "over:up", "over:click"}));

    Recorder::journal().clear();
    tap(kCovered);  // an invisible image with no handler swallows the press
    tap(kEmpty);
    EXPECT_EQ(journal(), Journal{});
    // The two queries differ on purpose: hitTest names the object under the point, pressTarget the
    // handler that would take a press, and Cover has none at or above it.
    EXPECT_EQ(ui->hitTest(kCovered), find("Canvas/Cover"));
    EXPECT_EQ(ui->pressTarget(kCovered), nullptr);

    // Only this flag lets the point through to Behind; zero alpha alone did not.
    get<Image>("Canvas/Cover")->raycastTarget = false;
    tap(kCovered);
    EXPECT_EQ(journal(), (Journal{"behind:down", "behind:up", "behind:click"}));

    Recorder::journal().clear();
    tap(kBare);  // a handler without an image takes presses on its rectangle
    EXPECT_EQ(journal(), (Journal{"bare:down", "bare:up", "bare:click"}));
}

TEST_F(PointerRoutingTest, EachPointerKeepsItsOwnTarget) {
    // The two presses overlap in time and end in the opposite order, so a single shared target
    // would send some events to the wrong element. Moving by 5 stays inside each element, so both
    // still click.
    down(kOnlyUnder, 1);
    down(kOnlyOver, 2);
    move(kOnlyUnder + Vec2(5, 0), 1);
    move(kOnlyOver + Vec2(5, 0), 2);
    up(kOnlyOver + Vec2(5, 0), 2);
    up(kOnlyUnder + Vec2(5, 0), 1);
    EXPECT_EQ(journal(), (Journal{"under:down", "over:down", "under:drag", "over:drag", "over:up", "over:click",
                                  "under:up", "under:click"}));
}

TEST_F(PointerRoutingTest, QueuedInputIsDeliveredDuringTheFrame) {
    // Calls the UI directly, since this test is about the queue: nothing may be heard until the
    // frame runs. Press and release then arrive in the same frame, in order, and still make a
    // click.
    ui->pointerDown(1, kOnlyUnder);
    ui->pointerUp(1, kOnlyUnder);
    EXPECT_EQ(journal(), Journal{});
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(journal(), (Journal{"under:down", "under:up", "under:click"}));
}

TEST_F(PointerRoutingTest, LaterLayersAndHigherSortOrdersAreOnTop) {
    build(R"({"name": "Dialog", "components": [{"type": "Canvas", "sortOrder": -1}], "children": [
        {"name": "Dim", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "Image"}, {"type": "Recorder", "label": "dim"}]}]})");
    tap(kOnlyUnder);  // the dialog is newer but sorts below
    EXPECT_EQ(journal(), (Journal{"under:down", "under:up", "under:click"}));

    Recorder::journal().clear();
    // The order is consulted again for later presses, so changing it takes effect without
    // rebuilding the canvas.
    find("Dialog")->getComponent<Canvas>()->sortOrder = 1;
    tap(kOnlyUnder);
    EXPECT_EQ(journal(), (Journal{"dim:down", "dim:up", "dim:click"}));
}

TEST_F(PointerRoutingTest, InactiveObjectsAndDisabledHandlersGetNothing) {
    find("Canvas/Over")->setActive(false);
    tap(kOverlap);  // Over is not there: Under takes it
    // With Over gone, this point lies on Under's right edge at x 1000, so the second click shows
    // that the edge belongs to the rectangle.
    tap(kLabel);
    EXPECT_EQ(journal(), (Journal{"under:down", "under:up", "under:click", "under:down", "under:up", "under:click"}));

    Recorder::journal().clear();
    find("Canvas/Over")->setActive(true);
    get<Recorder>("Canvas/Over")->setEnabled(false);
    tap(kOverlap);  // Over's image still covers Under, and nothing above it handles presses
    EXPECT_EQ(journal(), Journal{});

    get<Recorder>("Canvas/Over")->setEnabled(true);
    // Over's handler is enabled again first, so the silence can only come from the canvas.
    // Disabling the canvas removes its elements from hit testing altogether, where a disabled
    // handler leaves its image blocking.
    find("Canvas")->getComponent<Canvas>()->setEnabled(false);
    tap(kOverlap);
    EXPECT_EQ(journal(), Journal{});
    EXPECT_EQ(ui->hitTest(kOverlap), nullptr);
}

// A press is tied to its target, but the target is checked again for each later event. Disabling
// the handler, deactivating the object and destroying it must all cut the events off after the
// press.
TEST_F(PointerRoutingTest, AHandlerSwitchedOffDuringAPressMissesTheRest) {
    down(kOnlyUnder);
    get<Recorder>("Canvas/Under")->setEnabled(false);
    move(kOnlyUnder + Vec2(10, 10));
    up(kOnlyUnder + Vec2(10, 10));
    EXPECT_EQ(journal(), Journal{"under:down"});

    Recorder::journal().clear();
    get<Recorder>("Canvas/Under")->setEnabled(true);
    down(kOnlyUnder);
    find("Canvas/Under")->setActive(false);
    up(kOnlyUnder);
    EXPECT_EQ(journal(), Journal{"under:down"});

    // A pressed element destroyed before the release is simply gone.
    Recorder::journal().clear();
    find("Canvas/Under")->setActive(true);
    down(kOnlyUnder);
    engine.destroy(find("Canvas/Under"));
    // Lets a frame pass between the destruction and the next input, so the press has to outlast
    // its object.
    engine.frame(1.0f / 60.0f);
    move(kOnlyOver);
    // Over is under the pointer now but hears nothing, because a release goes to whoever took the
    // press and is not handed on to another element.
    up(kOnlyOver);
    EXPECT_EQ(journal(), Journal{"under:down"});
}

}  // namespace
}  // namespace ws::ui::test
