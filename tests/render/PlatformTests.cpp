/*
 * Exercises the platform layer on a real offscreen window, mostly with hand-built SDL events. The
 * fixture opens a window for each test; events then either go straight through a fresh translator
 * or into SDL's queue to be pumped as in the game. Other tests drive the window, the screen saver
 * and the link opener directly. The frame limiter and the software GL settings are tested without
 * a window.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SoftwareGl.h"

namespace ws {
namespace {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowConfig c;
        c.width = 640;
        c.height = 360;
        c.vsync = false;
        c.maxFps = 0;
        platform = Platform::create(c);
        // A fatal failure in SetUp makes googletest skip the test's body, so the tests can use the
        // platform without checking it.
        ASSERT_NE(platform, nullptr) << "no window (needs SDL_VIDEODRIVER=offscreen and Mesa)";
        // Left in the queue, they would turn up in the test that expects exactly three events from
        // one pump.
        platform->pumpEvents();  // drop the window's own start-up events
    }
    // Each call makes its own pump, so no state passes from one event to the next. A dropped event
    // is recorded as a failure and a default-made one returned; the caller's std::get throws if
    // the event holds another type.
    PlatformEvent translate(const SDL_Event& e) {
        EventPump pump(&platform->window());
        PlatformEvent out;
        EXPECT_TRUE(pump.translate(e, out));
        return out;
    }
    // The counterpart for events the game must not hear: true when the translator refuses the
    // event.
    bool dropped(const SDL_Event& e) {
        EventPump pump(&platform->window());
        PlatformEvent out;
        return !pump.translate(e, out);
    }
    std::unique_ptr<Platform> platform;
};

// Everything not set stays zero, so the event has no scancode and names no window. Tests that care
// about either fill it in themselves.
SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(PlatformTest, KeysAreNamedAsSdlNamesThem) {
    const struct {
        SDL_Keycode key;
        const char* name;
    } cases[] = {{SDLK_SPACE, "Space"}, {SDLK_LSHIFT, "Left Shift"}, {SDLK_b, "B"},
                 {SDLK_LEFT, "Left"},   {SDLK_RETURN, "Return"},    {SDLK_F11, "F11"}};
    // With no scancode given, these names can come from the key's label alone.
    for (const auto& c : cases) {
        auto k = std::get<KeyInput>(translate(keyEvent(c.key, true)));
        EXPECT_EQ(k.key, c.name);
        EXPECT_TRUE(k.down);
    }
    auto up = std::get<KeyInput>(translate(keyEvent(SDLK_a, false)));
    EXPECT_FALSE(up.down);
}

// Steering keys go by their place: on a French keyboard Z, Q, S, D sit where a US one
// has W, A, S, D, and the W and A labels sit where a US one has Z and Q.
TEST_F(PlatformTest, SteeringKeysAreNamedByTheirPlaceOnTheKeyboard) {
    // The last case marks the limit of the rule: the place of N with the label B reads as "B", so
    // a key outside the steering set keeps its label's name.
    const struct {
        SDL_Scancode place;
        SDL_Keycode label;
        const char* name;
    } cases[] = {{SDL_SCANCODE_W, SDLK_z, "W"}, {SDL_SCANCODE_A, SDLK_q, "A"}, {SDL_SCANCODE_S, SDLK_s, "S"},
                 {SDL_SCANCODE_D, SDLK_d, "D"}, {SDL_SCANCODE_Z, SDLK_w, "Z"}, {SDL_SCANCODE_Q, SDLK_a, "Q"},
                 {SDL_SCANCODE_B, SDLK_b, "B"}, {SDL_SCANCODE_N, SDLK_b, "B"}};
    for (const auto& c : cases) {
        SDL_Event e = keyEvent(c.label, true);
        e.key.keysym.scancode = c.place;
        EXPECT_EQ(std::get<KeyInput>(translate(e)).key, c.name) << SDL_GetScancodeName(c.place);
    }
}

TEST_F(PlatformTest, AnAppGoingIntoTheBackgroundAndBackIsReported) {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_TRUE(std::get<AppBackground>(translate(e)).entering);
    // Being terminated is reported like going into the background, so one handler can serve both.
    e.type = SDL_APP_TERMINATING;
    EXPECT_TRUE(std::get<AppBackground>(translate(e)).entering);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_FALSE(std::get<AppBackground>(translate(e)).entering);
}

TEST_F(PlatformTest, GamepadMappingsAreReadFromAFileAndAMissingOneIsNoError) {
    const std::string file = ::testing::TempDir() + "ws-gamecontrollerdb.txt";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("# a player's pad\n"
                   "03000000aaaa0000bbbb000000000000,Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n",
                   f);
        // Closing flushes the buffered text, which the loader has to find on disk.
        std::fclose(f);
    }
    // The result is the number of mappings added; the comment line in the file doesn't count. A
    // missing file gives 0, not a negative error code.
    EXPECT_EQ(platform->loadGamepadMappings(file), 1);
    EXPECT_EQ(platform->loadGamepadMappings(file + ".missing"), 0);
    std::remove(file.c_str());
}

TEST_F(PlatformTest, PointerPositionsHaveTheirOriginBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    auto b = std::get<MouseButtonInput>(translate(e));
    EXPECT_EQ(b.button, MouseButton::Primary);
    EXPECT_TRUE(b.down);
    EXPECT_FLOAT_EQ(b.x, 10);
    // Mouse positions are pixel indices from 0 to 359, so the flip is 360 - 1 - 20 = 339.
    EXPECT_FLOAT_EQ(b.y, 339);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 0;
    m.motion.xrel = 3;
    m.motion.yrel = 5;  // SDL: 5 px down
    auto mv = std::get<MouseMotionInput>(translate(m));
    // The top row, 0 in SDL, becomes 359. Movement only changes sign in y: it is a difference, so
    // the window's height plays no part.
    EXPECT_FLOAT_EQ(mv.y, 359);
    EXPECT_FLOAT_EQ(mv.dx, 3);
    EXPECT_FLOAT_EQ(mv.dy, -5);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    auto t = std::get<FingerInput>(translate(f));
    EXPECT_EQ(t.id, 7);
    EXPECT_EQ(t.phase, FingerPhase::Began);
    // Fingers come as fractions of the window: 0.25 * 640 = 160 across and (1 - 0.25) * 360 = 270
    // up. Being no pixel index, y has no 1 taken off.
    EXPECT_FLOAT_EQ(t.x, 160);
    EXPECT_FLOAT_EQ(t.y, 270);
    f.type = SDL_FINGERUP;
    EXPECT_EQ(std::get<FingerInput>(translate(f)).phase, FingerPhase::Ended);
}

TEST_F(PlatformTest, TouchEchoesOfTheMouseAndMouseEchoesOfTouchesAreDropped) {
    // SDL can send a touch as a mouse event as well, and a mouse click as a touch, marked by these
    // special ids. Hearing both would count one press twice.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(dropped(e));
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_TRUE(dropped(f));
}

TEST_F(PlatformTest, GamepadSticksReadUpAndRightAsPositive) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    const struct {
        Uint8 axis;
        Sint16 raw;
        PadAxis expected;
        // The raw range is lopsided, yet both ends must read as exactly 1 in size: -32768 / 32767
        // alone would be about 1.00003. Up is negative in SDL, so the y axis changes sign while x
        // and the trigger keep theirs.
        float value;
    } cases[] = {{SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LeftX, 1},
                 {SDL_CONTROLLER_AXIS_LEFTY, 32767, PadAxis::LeftY, -1},  // SDL: pushed down
                 {SDL_CONTROLLER_AXIS_LEFTY, -32768, PadAxis::LeftY, 1},
                 {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, PadAxis::RightTrigger, 1}};
    for (const auto& c : cases) {
        e.caxis.axis = c.axis;
        e.caxis.value = c.raw;
        auto a = std::get<PadAxisInput>(translate(e));
        EXPECT_EQ(a.axis, c.expected);
        EXPECT_FLOAT_EQ(a.value, c.value);
    }
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    auto button = std::get<PadButtonInput>(translate(b));
    EXPECT_EQ(button.button, PadButton::Start);
    EXPECT_STREQ(padButtonName(button.button), "Start");
}

TEST_F(PlatformTest, WindowEventsReportFocusResizeAndClose) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(std::get<WindowFocus>(translate(e)).focused);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_TRUE(std::get<WindowFocus>(translate(e)).focused);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event's own size fields are zero here, so the size reported has to come from the window
    // itself.
    WindowResize r = std::get<WindowResize>(translate(e));
    EXPECT_EQ(glm::ivec2(r.width, r.height), platform->window().drawableSize());  // pixels, not window units
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(std::holds_alternative<WindowClose>(translate(e)));
    // A window event the game has no use for is refused, not passed on as an empty one.
    e.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_TRUE(dropped(e));
    // Named by id: the game's window is heard, another (a side context's hidden one) is not.
    const Uint32 ours = SDL_GetWindowID(platform->window().sdlWindow());
    // The events above carried window id 0 and were heard too; from here on the id decides.
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = ours;
    EXPECT_TRUE(std::holds_alternative<WindowClose>(translate(e)));
    e.window.windowID = ours + 1;
    EXPECT_TRUE(dropped(e));
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(dropped(e));
}

TEST_F(PlatformTest, CloseRequestsQuitAndF11RunsTheFullscreenHookOnce) {
    int toggles = 0;
    platform->setFullscreenHook([&] { ++toggles; });
    // A press, its repeat and a quit go through the real queue, since the hook and the quit flag
    // are the pump's work and not the translator's.
    SDL_Event k = keyEvent(SDLK_F11, true);
    SDL_PushEvent(&k);
    SDL_Event r = keyEvent(SDLK_F11, true, true);  // key repeat while held
    SDL_PushEvent(&r);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_FALSE(platform->quitRequested());
    std::vector<PlatformEvent> events = platform->pumpEvents();
    // The held key's repeat must not switch the mode back, though it still appears among the three
    // events.
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(platform->quitRequested());
    // Stops the test before events[2] is read from a shorter list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<WindowClose>(events[2]));
}

TEST_F(PlatformTest, WindowResolutionAndFullscreenRoundTrip) {
    Window& w = platform->window();
    EXPECT_EQ(w.drawableSize(), glm::ivec2(640, 360));
    // A size other than the one the window opened with, so that leaving fullscreen must bring back
    // the latest size and not the first.
    w.setResolution(320, 200);
    EXPECT_EQ(w.drawableSize(), glm::ivec2(320, 200));
    w.toggleFullscreen();
    EXPECT_TRUE(w.fullscreen());
    w.toggleFullscreen();
    EXPECT_FALSE(w.fullscreen());
    EXPECT_EQ(w.drawableSize(), glm::ivec2(320, 200));
    LogCapture log;
    // A zero side is refused: the warning names the size asked for and the window keeps its own.
    w.setResolution(0, 100);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "0x100"));
    EXPECT_EQ(w.drawableSize(), glm::ivec2(320, 200));
}

TEST_F(PlatformTest, ScreenStaysAwakeUnlessAllowedToSleep) {
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());  // the platform keeps it awake from the start
    platform->setScreenSleepAllowed(true);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    platform->setScreenSleepAllowed(false);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST_F(PlatformTest, UrlsGoToTheInstalledOpener) {
    LogCapture log;
    // With no opener installed the call reports failure and logs the address, so the request isn't
    // lost silently.
    EXPECT_FALSE(platform->openUrl("https://example.org/a"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "https://example.org/a"));
    struct Recorder : UrlOpener {
        // The platform takes ownership of the recorder, so what it sees is written to a list the
        // test still holds.
        std::vector<std::string>* seen;
        bool openUrl(const std::string& url) override {
            seen->push_back(url);
            return true;
        }
    };
    std::vector<std::string> seen;
    auto recorder = std::make_unique<Recorder>();
    recorder->seen = &seen;
    platform->setUrlOpener(std::move(recorder));
    EXPECT_TRUE(platform->openUrl("https://example.org/b"));
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.org/b"});
}

TEST(Window, DefaultsTo1280x720AndCanAskForGles) {
    // Just the API is set; the size checked below is the config's default.
    WindowConfig c;
    c.api = GraphicsApi::Gles;
    auto p = Platform::create(c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->window().drawableSize(), glm::ivec2(1280, 720));
    EXPECT_TRUE(p->window().isGles());
}

TEST(FrameLimiter, HoldsTheCapWithoutCatchingUp) {
    // The clock is passed in and the wait handed back, so the test neither sleeps nor depends on
    // the machine's speed.
    FrameLimiter f(50);  // 20 ms frames
    const struct {
        double now, delay;
    } frames[] = {
        {0.000, 0.000},   // first frame starts the schedule
        {0.005, 0.015},   // quick frame: wait for the 20 ms mark
        {0.041, 0.000},   // due at 0.040, late: no wait
        {0.045, 0.016},   // schedule restarted from the late frame (next due 0.061)
    };
    // The last frame tells the two policies apart. Had the schedule kept its old marks, the next
    // would be 0.060 and the wait 0.015; starting again from the late frame at 0.041 makes it
    // 0.061 and 0.016.
    for (const auto& fr : frames) EXPECT_NEAR(f.delayFor(fr.now), fr.delay, 1e-9) << fr.now;
    // A cap of 0 means none: even frames 1 ms apart get no wait.
    FrameLimiter off(0);
    EXPECT_EQ(off.delayFor(0.0), 0.0);
    EXPECT_EQ(off.delayFor(0.001), 0.0);
}

TEST(SoftwareGl, SmallMachinesGetTwoRasterThreadsACore) {
    const struct {
        int cores;
        // Empty means no thread count is suggested: for an unknown core count (0) and from 5 cores
        // up. From 1 to 4 it is twice the cores.
        std::optional<int> threads;
    } cases[] = {{0, std::nullopt}, {1, 2}, {2, 4}, {4, 8}, {5, std::nullopt}, {64, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(SoftwareGl::rasterThreads(c.cores), c.threads) << c.cores;
}

TEST(SoftwareGl, APlayersOwnThreadCountIsKept) {
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // the variable is set again.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("LP_NUM_THREADS", "7", 1);
    // A value already in the environment must come through this call unchanged.
    SoftwareGl::tuneBeforeContext();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    // The environment belongs to the whole process, so the old state is put back for later tests,
    // including the case where the variable wasn't set at all.
    if (saved) setenv("LP_NUM_THREADS", saved->c_str(), 1); else unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace ws
