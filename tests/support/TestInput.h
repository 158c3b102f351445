#pragma once

namespace ws {
class Engine;
class Input;
}  // namespace ws

namespace ws::test {

// The input a run of the game has: the Input service and the game's own feed
// (app/InputFeed), which turns the events pushed since the last frame into that
// frame's state, hands pointer presses to the UI (when there is one) and marks the
// key presses a physics step took. Systems run in the order they are added, so
// call it where the feed belongs among the fixture's systems.
Input& installInput(Engine& engine);

}  // namespace ws::test
