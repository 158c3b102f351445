#pragma once

namespace ws::test {

// Puts every class-level value of the game back as a fresh run of the game has it
// (counters, targets, save pose, level picked, mute, camera blend, track...), so a
// test starts as the game does whatever ran before it. Fixtures then set what their
// scene needs. A new class-level value gets its line here.
void resetClassValues();

}  // namespace ws::test
