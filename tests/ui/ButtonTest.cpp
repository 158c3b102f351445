/*
 * Drives buttons end to end: pointer input from the fixture's tap, down, move and up is routed to
 * a button, whose bindings from content call a recorder that writes to a shared journal. The
 * constructor builds the same canvas for each test, and the tests compare the journal, the button
 * state and the image tint with what they expect. The journal accumulates, so it is cleared
 * wherever a later stage has to be compared alone.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"

namespace ws::ui::test {
namespace {

using Journal = std::vector<std::string>;

// Play, Other and Locked are 200 by 100 buttons in a row, lying over Under, a full-screen
// recorder. A press that slipped past a button would be journalled by Under, so an empty journal
// shows both that no binding ran and that the press was blocked.
class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        // At this size one canvas unit is one pixel, so the pointer positions below can be read
        // straight off the content.
        setScreen(1920, 1080);
        build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Receiver", "components": [{"type": "Recorder", "label": "recv"}]},
            {"name": "Under", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image"}, {"type": "Recorder", "label": "under"}]},
            {"name": "Play", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [200, 100], "anchoredPosition": [100, 100]},
                {"type": "Image", "color": [1, 0, 0, 1]},
                {"type": "Button", "onClick": [
                    {"target": "Receiver", "method": "Add", "arg": 3},
                    {"target": "Receiver", "component": "Recorder", "method": "Ping"}]}],
             "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "Play"}]}]},
            {"name": "Other", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [200, 100], "anchoredPosition": [500, 100]},
                {"type": "Image"}, {"type": "Button"}]},
            {"name": "Locked", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "sizeDelta": [200, 100], "anchoredPosition": [900, 100]},
                {"type": "Image"}, {"type": "Button", "interactable": false,
                 "onClick": [{"target": "Receiver", "method": "Ping"}]}]}
        ]})");
        play = get<Button>("Canvas/Play");
    }
    // Play spans x 100 to 300 and y 100 to 200, so this is its centre; kLabel is off centre but
    // inside the same rectangle.
    static constexpr Vec2 kPlay{200, 150};
    static constexpr Vec2 kLabel{150, 120};
    static constexpr Vec2 kOther{600, 150};
    static constexpr Vec2 kLocked{1000, 150};
    Button* play = nullptr;
};

TEST_F(ButtonTest, AClickCallsTheBindingsByNameInOrder) {
    ASSERT_NE(play, nullptr);
    int listened = 0;
    play->addClickListener([&] {
        EXPECT_EQ(Recorder::journal().size(), 2u);  // after the bindings
        ++listened;
    });
    tap(kPlay);
    // The outer parentheses are needed: without them the macro would take the comma inside the
    // braces as an argument separator.
    EXPECT_EQ(journal(), (Journal{"recv:Add3", "recv:Ping"}));
    EXPECT_EQ(listened, 1);

    // The listener is still attached and expects exactly two entries, so without this the second
    // click would show it four.
    Recorder::journal().clear();
    tap(kLabel);  // the label is part of the button
    EXPECT_EQ(journal(), (Journal{"recv:Add3", "recv:Ping"}));
}

TEST_F(ButtonTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    // Each button is pressed once and released once here, but never both in the same gesture, so
    // no click results.
    down(kPlay);
    up(kOther);
    down(kOther);
    up(kPlay);
    EXPECT_EQ(journal(), Journal{});

    down(kPlay);
    move(kOther);
    move(kPlay + Vec2(20, 0));  // slipping off and back still clicks
    up(kPlay + Vec2(20, 0));
    EXPECT_EQ(journal(), (Journal{"recv:Add3", "recv:Ping"}));
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresPressesAndStillCoversWhatIsBelow) {
    tap(kLocked);  // interactable: false in content
    play->setInteractable(false);
    tap(kPlay);
    EXPECT_EQ(journal(), Journal{});  // no bindings, and "under" got nothing either
    EXPECT_EQ(play->state(), ButtonState::Disabled);
    EXPECT_EQ(get<Image>("Canvas/Play")->stateTint(), play->disabledColor);

    // A press taken while locked does not click once the button is unlocked.
    down(kPlay);
    play->setInteractable(true);
    up(kPlay);
    EXPECT_EQ(journal(), Journal{});
    tap(kPlay);
    EXPECT_EQ(journal(), (Journal{"recv:Add3", "recv:Ping"}));
}

TEST_F(ButtonTest, ADisabledButtonTakesNoPresses) {
    // Its image still blocks and nothing above handles presses.
    play->setEnabled(false);
    tap(kPlay);
    EXPECT_EQ(journal(), Journal{});
    // The search for a handler starts at the hit object and goes up through its parents. Under is
    // a sibling, so it is not a candidate even though it lies below the point.
    EXPECT_EQ(ui->pressTarget(kPlay), nullptr);
}

TEST_F(ButtonTest, StateColoursTintTheImageWithoutChangingItsColour) {
    auto* image = get<Image>("Canvas/Play");
    EXPECT_EQ(play->state(), ButtonState::Normal);
    down(kPlay);
    EXPECT_EQ(play->state(), ButtonState::Pressed);
    EXPECT_EQ(image->stateTint(), play->pressedColor);
    up(kPlay);
    EXPECT_EQ(play->state(), ButtonState::Highlighted);  // the pointer is still over it
    EXPECT_EQ(image->stateTint(), play->highlightedColor);
    // Leaving is queued input too, so it has to be delivered before the state is read.
    ui->pointerLeave(1);
    ui->deliverPending();
    EXPECT_EQ(play->state(), ButtonState::Normal);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
    play->setInteractable(false);
    // The tint is multiplied in only when drawing; the stored red survives, so it shows again once
    // the state changes back.
    EXPECT_EQ(image->drawColor(), Color(1, 0, 0, 1) * play->disabledColor);
}

TEST_F(ButtonTest, ScriptedClicksGoByPath) {
    EXPECT_TRUE(ui->click("Canvas/Play"));
    // Naming a child works like pressing it: the click climbs to the button above, hence two full
    // rounds in the journal.
    EXPECT_TRUE(ui->click("Canvas/Play/Label"));
    EXPECT_EQ(journal(), (Journal{"recv:Add3", "recv:Ping", "recv:Add3", "recv:Ping"}));

    Recorder::journal().clear();
    LogCapture log;
    EXPECT_FALSE(ui->click("Canvas/Nowhere"));
    EXPECT_TRUE(ui->click("Canvas/Locked"));  // ignored, as a person's press would be
    // Checked after both calls: an unknown path is told by the false result alone, and a locked
    // button leaves no message.
    EXPECT_TRUE(log.lines().empty());
    find("Canvas/Play")->setActive(false);
    EXPECT_TRUE(ui->click("Canvas/Play"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "inactive"));
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(ButtonTest, AMissingMethodIsReportedAndTheOtherBindingsStillRun) {
    // Inserted in front, so the two working bindings run after the failure; at the end, it could
    // not show that the rest still run.
    play->onClick.insert(play->onClick.begin(), MethodBinding{Ref<Object>(find("Canvas/Receiver")), "", "Nosuch", {}});
    LogCapture log;
    tap(kPlay);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Nosuch"));
    EXPECT_EQ(journal(), (Journal{"recv:Add3", "recv:Ping"}));
}

}  // namespace
}  // namespace ws::ui::test
