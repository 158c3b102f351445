// Writes an input script of key events only that plays level 1 from the splash
// through the menu to its completion: the menu part is fixed (Return on the main
// button of each page); in the level a keyboard player's rule of thumb flies the
// straight course, watching where the glide would cross each ring: the dive key (Up)
// held while it would pass above, let go otherwise; the tutorial's hints answered
// with an arrow and B; Return on Next at the end. Run it again when a change to the
// game makes the committed script miss:
//   build/tools/keyscript/keyscript content/scripts/level1keys.jsonl
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "game/level/UIcontrol.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/wing.h"

namespace {

// Return on Play, on the level 1 tile, on the first suit's Play: the splash hands
// over at 1 s, the loader at 2 s, each page is in within 2 s.
constexpr double kMenuPresses[] = {6.0, 8.0, 10.0};
constexpr double kHold = 0.1;
constexpr double kLimit = 300.0;
// Metres from a ring's middle still safely through its hole (it reaches 8.8).
constexpr float kHole = 3.0f;
// Metres above a ring's middle aimed at.
constexpr float kHigh = 3.0f;
// Metres from the finish gate's middle still through it (it reaches 15).
constexpr float kFinishHalf = 12.0f;
// How much steeper one step of dive makes the glide (drop per metre ahead).
constexpr float kStep = 0.06f;
// Seconds to watch the glide after a step of dive.
constexpr double kSettle = 0.3;
// Metres off the course's line before an arrow turns back.
constexpr float kSide = 2.0f;

std::string line(double t, const std::string& key, bool down) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "{\"t\": %.4f, \"key\": \"%s\", \"down\": %s}", t, key.c_str(),
                  down ? "true" : "false");
    return buf;
}

// The player's keys: sent to the game for its next frame, and written down.
struct Keys {
    ws::Input& input;
    std::vector<std::string> lines;
    std::vector<std::string> held;

    void set(double t, const std::string& key, bool down) {
        const auto it = std::find(held.begin(), held.end(), key);
        if ((it != held.end()) == down) return;
        if (down) {
            held.push_back(key);
        } else {
            held.erase(it);
        }
        input.push(ws::KeyEvent{key, down});
        lines.push_back(line(t, key, down));
    }
};

// The next ring ahead that is still up and not given up, else the finish.
ws::Object* target(ws::Engine& engine, float z, const std::vector<std::string>& skipped) {
    ws::Object* course = engine.findObject("Course");
    if (!course) return nullptr;
    ws::Object* finish = nullptr;
    for (int i = 0; i < course->transform().childCount(); ++i) {
        ws::Object& o = course->transform().child(i)->object();
        if (o.tag() == "Finishpoint") finish = &o;
        if (o.tag() == "Checkpoint" && o.activeSelf() && o.transform().position().z > z + 5.0f &&
            std::find(skipped.begin(), skipped.end(), o.name()) == skipped.end()) {
            return &o;
        }
    }
    return finish;
}

bool shown(ws::Engine& engine, const char* path) {
    ws::Object* o = engine.findObject(path);
    return o && o->activeInHierarchy();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ws;
    if (argc != 2) {
        std::fprintf(stderr, "usage: keyscript OUTPUT.jsonl\n");
        return 2;
    }
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("ws-keyscript-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);

    Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    if (!engine || !GameSetup::loadFirstScene(*engine, o)) {
        std::fprintf(stderr, "keyscript: %s\n", error.c_str());
        return 1;
    }
    Keys keys{*engine->services().get<Input>(), {}, {}};
    const double dt = GameSetup::kHeadlessFrame;
    size_t menuStep = 0;
    double releaseAt = -1;
    std::string tapped;
    double nextAt = -1;
    enum class Dive { Idle, Raising, Dropping } dive = Dive::Idle;
    std::vector<std::string> skipped;
    double settledAt = 0;
    while (engine->time().unscaledTime() < kLimit) {
        engine->frame(dt);
        // What is decided after this frame reaches the game with the next one.
        const double t = keys.input.time() + dt / 2;
        if (!tapped.empty() && t >= releaseAt) {
            keys.set(t, tapped, false);
            tapped.clear();
        }
        auto tap = [&](const std::string& key) {
            if (!tapped.empty()) return;
            keys.set(t, key, true);
            tapped = key;
            releaseAt = t + kHold;
        };
        if (menuStep < std::size(kMenuPresses) && t >= kMenuPresses[menuStep]) {
            tap("Return");
            ++menuStep;
            continue;
        }
        if (shown(*engine, "Canvas/Levelcompleteset/Box/Nextbtn")) {
            if (nextAt < 0) nextAt = t + 1.0;  // a second to look at the stars
            if (t >= nextAt) {
                tap("Return");
                break;
            }
            continue;
        }
        wing* player = wing::obj.get();
        if (!player || engine->sceneName() != "Level1_1") continue;
        if (shown(*engine, "Canvas/Tutorial/Level1set/Joystickhint")) {
            tap("Right");
            continue;
        }
        if (shown(*engine, "Canvas/Tutorial/Level1set/Boosthint")) {
            tap("B");
            continue;
        }
        if (!player->Isstartnow || player->Isstop || !player->thisobj) continue;
        // The arrows work once the controls are up and the tutorial has let go of them.
        Object* pad = engine->findObject("Canvas/Controls/Joystick");
        auto* stick = pad ? pad->getComponent<Virtualjoystick>() : nullptr;
        if (!shown(*engine, "Canvas/Controls") || !stick || !stick->enabled()) continue;
        const Vec3 p = player->transform().position();
        const Vec3 v = player->thisobj->velocity();
        Object* aim = target(*engine, p.z, skipped);
        Object* finish = target(*engine, 1e9f, skipped);
        bool left = false, right = false, above = false;
        if (aim && finish && v.z > 1.0f && player->Flycount == 1 && !player->Isground) {
            // Rings are aimed at above their middle: the body's detectors sit above its feet.
            const Vec3 at = aim->transform().position() + Vec3(0, aim == finish ? 0.0f : kHigh, 0);
            const float slope = -v.y / v.z;
            const float ahead = at.z - p.z;
            const float crossing = p.y - slope * ahead;
            // After one more step of dive: where this target and the finish are crossed.
            const float stepped = p.y - (slope + kStep) * ahead;
            const float finishStepped = p.y - (slope + kStep) * (finish->transform().position().z - p.z);
            const float finishBottom = finish->transform().position().y - kFinishHalf;
            if (aim == finish) {
                above = crossing > at.y + kHole && stepped > at.y - kFinishHalf;
            } else if (crossing < at.y - kHole) {
                skipped.push_back(aim->name());  // passing below it: no dive can be undone
            } else if (crossing > at.y + kHole) {
                // A step only while the finish stays in reach; else it is passed above.
                above = finishStepped >= finishBottom && std::fabs(stepped - at.y) < kHole;
            }
            // Back onto the course's line, a second ahead.
            const float side = p.x + v.x - at.x;
            left = side > kSide;
            right = side < -kSide;
        }
        // A dive cannot be taken back: one small step at a time, the dive pose
        // raised with Up and dropped at once with Down (the flare), then a look.
        const bool divePose = player->_charanim && player->_charanim->getBool("Downlean");
        switch (dive) {
            case Dive::Idle:
                if (above && t >= settledAt) dive = Dive::Raising;
                break;
            case Dive::Raising:
                if (divePose) dive = Dive::Dropping;
                break;
            case Dive::Dropping:
                if (!divePose) {
                    dive = Dive::Idle;
                    settledAt = t + kSettle;
                }
                break;
        }
        keys.set(t, "Up", dive == Dive::Raising);
        keys.set(t, "Down", dive == Dive::Dropping);
        keys.set(t, "Left", left && dive == Dive::Idle);
        keys.set(t, "Right", right && dive == Dive::Idle);
    }
    if (nextAt < 0) {
        std::fprintf(stderr, "keyscript: rings %d/%d, complete %d fail %d\n", UIcontrol::Collectedcirclecount, UIcontrol::Targetcirclecount, shown(*engine, "Canvas/Levelcompleteset"), shown(*engine, "Canvas/Levelfailset"));
        std::fprintf(stderr, "keyscript: level 1 was not completed within %.0f s (scene %s)\n", kLimit,
                     engine->sceneName().c_str());
        std::filesystem::remove_all(dir);
        return 1;
    }
    for (int i = 0; i < 30; ++i) engine->frame(dt);
    keys.set(keys.input.time() + dt / 2, "Return", false);

    std::ofstream out(argv[1]);
    out << "# Level 1 from the splash through the menu to its completion, with keys only.\n"
           "# Written by tools/keyscript; run it again when the game changes:\n"
           "#   build/tools/keyscript/keyscript content/scripts/level1keys.jsonl\n";
    for (const auto& l : keys.lines) out << l << "\n";
    std::printf("keyscript: level 1 completed, %zu key events written to %s\n", keys.lines.size(), argv[1]);
    engine.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
