#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "app/FocusPause.h"
#include "app/GameSetup.h"
#include "app/LevelThumbnails.h"
#include "app/PlatformInput.h"
#include "app/ProcessEnd.h"
#include "app/RunLoop.h"
#include "app/QualityChoice.h"
#include "app/ShaderWarmMark.h"
#include "app/ReplaySession.h"
#include "app/UiOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/OpenAudioBackend.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlFileSource.h"
#include "engine/platform/SdlUrlOpener.h"
#include "engine/prefs/DataDir.h"
#include "engine/platform/SideContext.h"
#include "engine/platform/SoftwareGl.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/ShaderWarmUp.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdCards.h"
#include "game/state/LevelPictures.h"
#include "game/state/SceneNames.h"

namespace ws {
namespace {

// The device as the windowed game sees it: the platform's screen sleep, links and quit.
class PlatformDevice : public Device {
public:
    explicit PlatformDevice(Platform& platform) : platform_(platform) {}
    void setScreenSleepAllowed(bool allowed) override {
        Device::setScreenSleepAllowed(allowed);
        platform_.setScreenSleepAllowed(allowed);
    }
    bool openUrl(const std::string& url) override { return platform_.openUrl(url); }
    void quit() override {
        Device::quit();
        platform_.requestQuit();
    }

private:
    Platform& platform_;
};

// Frame times and what was drawn, for the frame-rate benchmark.
class FrameStats {
public:
    void add(double ms, const RenderStats& r, bool changed) {
        times_.push_back(ms);
        (changed ? changed_ : plain_).push_back(ms);
        triangles_ += static_cast<double>(r.triangles);
        drawCalls_ += r.drawCalls;
    }
    // Peak resident memory of the process in MB (0 where the system does not say).
    static double peakRssMb() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        }
        return 0;
    }
    static double percentile(std::vector<double> t, double q) {
        if (t.empty()) return 0;
        std::sort(t.begin(), t.end());
        return t[std::min(t.size() - 1, static_cast<size_t>(q * static_cast<double>(t.size())))];
    }
    void print(glm::ivec2 size) const {
        if (times_.empty()) return;
        const double n = static_cast<double>(times_.size());
        std::printf("frames %zu at %dx%d: median %.2f ms, p99 %.2f ms, %.0f triangles and %.1f draw calls per frame, "
                    "peak RSS %.0f MB\n",
                    times_.size(), size.x, size.y, percentile(times_, 0.5), percentile(times_, 0.99), triangles_ / n,
                    drawCalls_ / n, peakRssMb());
        if (changed_.empty()) return;
        const double a = percentile(plain_, 0.5), b = percentile(changed_, 0.5);
        std::printf("ab: as set median %.2f p90 %.2f ms, changed median %.2f p90 %.2f ms, changed/as set %.3f\n", a,
                    percentile(plain_, 0.9), b, percentile(changed_, 0.9), a > 0 ? b / a : 0.0);
    }

private:
    std::vector<double> times_, plain_, changed_;
    double triangles_ = 0, drawCalls_ = 0;
};

// A run in a window: the platform's events, real frame times (even 1/60 s frames for a
// screenshot or --frame-stats), the screenshot at --at, a level that cannot be built
// turned back to the menu, the quality probe and the frame stats.
class WindowFrontend : public RunFrontend {
public:
    WindowFrontend(Engine& e, Platform& platform, RenderSystem& render, const Options& options, ShaderWarmMark& warmMark,
                   ShaderWarmUp* warmUp)
        : platform_(platform),
          render_(render),
          options_(options),
          feed_(*e.services().get<Input>()),
          quality_(*e.services().get<SettingsStore>(), options.quality),
          shooting_(options.screenshot.has_value()),
          shotAt_(options.at.value_or(1.0)),
          last_(std::chrono::steady_clock::now()),
          lastDone_(RunLoop::nowMs()),
          warmMark_(warmMark),
          warmUp_(warmUp) {
        render_.renderer().passTimer().setEnabled(options.frameStats && options.passTimes);
        if (options.frameStats && options.frameLog) {
            frameLog_.reset(std::fopen(options.frameLog->c_str(), "w"));
            if (!frameLog_) Log::error("--frame-log " + *options.frameLog + ": cannot be written");
        }
        pictures_ = e.services().get<LevelPictures>();
        if (!pictures_) return;
        // A screenshot or a benchmark shows what is cached and draws nothing new: its run
        // must not change under it, nor share the machine with a drawing run.
        const bool make = !shooting_ && !options.frameStats && !options.replay && !options.noUi;
        std::error_code ec;
        const auto program = make ? std::filesystem::read_symlink("/proc/self/exe", ec) : std::filesystem::path();
        thumbs_ = std::make_unique<LevelThumbnails>(LevelThumbnails::Config{
            GameSetup::contentDir(options), resolveDataDir(options.dataDir) / "thumbnails", ec ? "" : program,
            scenes::kLevelCount, LevelThumbnails::thisRenderer()});
    }

    bool quitRequested() const override { return platform_.quitRequested(); }

    float beginFrame(Engine& e) override {
        for (const PlatformEvent& ev : platform_.pumpEvents()) {
            feed_.feed(ev);
            // A replay is played as recorded: losing the window's focus does not pause it.
            if (!e.services().get<ReplaySession>()) FocusPause::onEvent(ev, e);
        }
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        // A screenshot is of a moment of the run, not of how fast this machine draws: step
        // evenly. The run's own clock, as --seconds, so a frozen hint or a pause can be shot.
        // A benchmark steps evenly too, so a run covers the same whole level on any machine.
        if (shooting_ || options_.frameStats) dt = GameSetup::kHeadlessFrame;
        // The first run's quality probe times frames as they cost, not as the frame cap or
        // the display's sync spaces them (which would read as 16.7 ms on any machine).
        const bool probe = quality_.probing() && !shooting_ && !options_.frameStats;
        if (probe != uncapped_) {
            Window& w = platform_.window();
            if (probe) {
                capped_ = {w.vsync(), w.maxFps()};
                w.setVsync(false);
                w.setMaxFps(0);
            } else {
                w.setVsync(capped_.first);
                w.setMaxFps(capped_.second);
            }
            uncapped_ = probe;
        }
        QualityProfile profile = profileFor(quality_.current());
        // Measuring one setting against another: every other frame drawn with the changes,
        // so both sides see the same stretch of the level and the same load on the machine.
        abFrame_ = options_.frameStats && options_.ab && !abFrame_;
        if (abFrame_) changeProfile(profile, *options_.ab);
        render_.renderer().setQuality(profile);
        return dt;
    }

    bool lastFrame(Engine& e, float dt) override {
        if (!shooting_ || e.time().unscaledTime() + dt + 1e-9 < shotAt_) return false;
        render_.requestScreenshot(*options_.screenshot);  // drawn and saved at this frame's end
        shot_ = true;
        return true;
    }

    int frameDone(Engine& e, double startMs, int index) override {
        // Once a frame has drawn the 3D world, every state it needs is compiled.
        if (render_.stats().terrainChunksDrawn > 0) {
            if (warmUp_) warmUp_->stop();
            warmMark_.firstFullFrameDrawn();
        }
        if (shot_) {
            if (!render_.screenshotWritten()) {
                std::fprintf(stderr, "wingsuit: --screenshot %s: the picture could not be written\n",
                             options_.screenshot->c_str());
                return 2;
            }
            Log::info("screenshot at " + std::to_string(e.time().unscaledTime()) + " s (game time " +
                      std::to_string(e.time().time()) + " s) written to " + *options_.screenshot);
            return kGoOn;
        }
        if (e.contentFailure()) {
            // A level that cannot be built: say so, then the menu; a menu that cannot be built ends the run.
            const std::string why = *e.contentFailure();
            e.clearContentFailure();
            if (backToMenu_) {
                std::fprintf(stderr, "wingsuit: %s\n", why.c_str());
                return 1;
            }
            platform_.showError("This level cannot be played", why);
            e.loadScene(scenes::kMenu);
            backToMenu_ = true;
        } else if (backToMenu_ && e.sceneName() == scenes::kMenu) {
            backToMenu_ = false;
        }
        // Level pictures: a little each frame once the menu has been up a second, so neither
        // the cold start nor the menu's first frames wait for them.
        if (thumbs_ && !thumbs_->done()) {
            menuFrames_ = e.sceneName() == scenes::kMenu ? menuFrames_ + 1 : menuFrames_;
            if (menuFrames_ > 60) thumbs_->step(*pictures_, e.sceneName() == scenes::kMenu);
        }
        // Timed on frames of a 3D view (the menu's vista, a level), not the splash's overlay.
        if (quality_.probing() && !shooting_ && !options_.frameStats && render_.stats().terrainChunksDrawn > 0) {
            platform_.window().finish();
            quality_.addProbeFrame(RunLoop::nowMs() - startMs);
        }
        if (options_.frameStats) {
            // From the end of one frame to the end of the next, timed until the driver has
            // drawn it: a software driver's swap returns long before the frame is done.
            platform_.window().finish();
            const double done = RunLoop::nowMs();
            if (index > 0) {
                const RenderStats& r = render_.stats();
                stats_.add(done - lastDone_, r, abFrame_);
                if (frameLog_)
                    std::fprintf(frameLog_.get(), "%d %.3f %d %.3f %lld %d\n", index, done - lastDone_, abFrame_ ? 1 : 0,
                                 e.time().unscaledTime(), r.triangles, r.drawCalls);
            }
            lastDone_ = done;
        }
        return kGoOn;
    }

    int finish(Engine&) override {
        if (options_.frameStats) stats_.print(platform_.window().drawableSize());
        if (const PassTimer& p = render_.renderer().passTimer(); p.frames() > 0) {
            std::printf("passes (mean ms, each finished before the next):");
            for (int i = 0; i < PassTimer::kPasses; ++i) {
                const auto pass = static_cast<PassTimer::Pass>(i);
                std::printf(" %s %.2f", PassTimer::name(pass), p.meanMs(pass));
            }
            std::printf("\n");
        }
        if (shooting_ && !shot_) {
            std::fprintf(stderr, "wingsuit: --screenshot %s: the run ended before %g s, no picture taken\n",
                         options_.screenshot->c_str(), shotAt_);
            return 2;
        }
        return 0;
    }

private:
    Platform& platform_;
    RenderSystem& render_;
    const Options& options_;
    PlatformInput feed_;
    QualityChoice quality_;
    const bool shooting_;
    const double shotAt_;
    std::chrono::steady_clock::time_point last_;
    double lastDone_;
    bool shot_ = false;
    bool backToMenu_ = false;  // after a level that could not be built
    bool abFrame_ = false;     // this frame is drawn with --ab's changes
    bool uncapped_ = false;    // the probe's frames run without the cap
    std::pair<bool, int> capped_{false, 0};  // the vsync and frame cap to go back to
    FrameStats stats_;
    std::unique_ptr<FILE, int (*)(FILE*)> frameLog_{nullptr, &std::fclose};
    LevelPictures* pictures_ = nullptr;
    std::unique_ptr<LevelThumbnails> thumbs_;
    int menuFrames_ = 0;
    ShaderWarmMark& warmMark_;
    ShaderWarmUp* warmUp_;
};

// On a first launch on software GL, the shader variants of the first frame are compiled on
// another core too (see ShaderWarmUp), at the quality and size that frame is drawn at.
std::unique_ptr<ShaderWarmUp> startWarmUp(Platform& platform, Engine& e, const Options& options, const ShaderWarmMark& mark,
                                          std::shared_ptr<const FileSource> files, const RenderHeadStart& headStart) {
    if (!mark.warmUpWanted() || !SoftwareGl::compilesAtDraw(platform.window().glVersion())) return nullptr;
    auto context = SideContext::create(platform.window());
    if (!context) return nullptr;
    ShaderWarmUp::Config config;
    config.files = std::move(files);
    config.assetDirs = e.assetDirs();
    config.start = headStart;
    config.quality = profileFor(QualityChoice(*e.services().get<SettingsStore>(), options.quality).current());
    config.viewport = platform.window().drawableSize();
    return std::make_unique<ShaderWarmUp>(std::move(context), std::move(config));
}

}  // namespace

WindowConfig WindowedRun::windowConfig(const Options& options) {
    WindowConfig config;
    config.fullscreen = options.fullscreen;
    if (options.phone) {
        // A phone's screen held sideways, and the GL a phone has.
        config.width = GameSetup::kPhoneWidth;
        config.height = GameSetup::kPhoneHeight;
        config.api = GraphicsApi::Gles;
    }
    if (options.width > 0) {
        config.width = options.width;
        config.height = options.height;
    }
    if (options.frameStats) {
        // Measure what a frame costs, not the frame cap's wait.
        config.vsync = false;
        config.maxFps = 0;
    }
    return config;
}

int WindowedRun::run(const Options& options) {
    // With nothing to show a window on, SDL would fall back to an invisible offscreen one
    // and the game would run unseen: say so instead. Naming a driver is a choice.
#if defined(__linux__) && !defined(__ANDROID__)
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    auto set = [](const char* v) { return v && *v; };
    if (!set(driver) && !set(x11) && !set(wayland)) {
        std::fputs("wingsuit: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                   "set SDL_VIDEODRIVER=offscreen to draw without one, or run --headless\n",
                   stderr);
        return 1;
    }
#endif
    // The UI's atlas and the slow textures are made on other cores while the window and its GL context open.
    RenderHeadStart headStart = RenderHeadStart::begin();
    auto platform = Platform::create(windowConfig(options));
    if (!platform) {
        std::fputs("wingsuit: no window could be opened (is there a display? try SDL_VIDEODRIVER=offscreen, or --headless)\n",
                   stderr);
        return 1;
    }
    std::string error;
    auto files = std::make_shared<SdlFileSource>();
    auto engine = GameSetup::makeEngine(options, error, {&openAudioBackend, files});
    if (!engine) {
        std::fprintf(stderr, "wingsuit: %s\n", error.c_str());
        return 2;  // an input script or trace file named on the command line
    }
    Engine& e = *engine;
    ShaderWarmMark warmMark(*e.services().get<SettingsStore>(), platform->window().glVersion(), LevelThumbnails::thisRenderer());
    std::unique_ptr<ShaderWarmUp> warmUp = startWarmUp(*platform, e, options, warmMark, files, headStart);
    e.services().add<Device>(std::make_shared<PlatformDevice>(*platform));
    platform->setUrlOpener(systemUrlOpener());
    // A player's own gamepad layouts, beside the progress.
    platform->loadGamepadMappings((resolveDataDir(options.dataDir) / "gamecontrollerdb.txt").string());
    AdCards::install(e);  // ads show as cards in the window
    e.services().add<LevelPictures>(std::make_shared<LevelPictures>());
    platform->setFullscreenHook([&platform] { platform->window().toggleFullscreen(); });

    RenderSystem* render = RenderSystem::install(e, platform->window(), headStart);
    headStart = {};
    if (!render) {
        std::fputs("wingsuit: the renderer could not start\n", stderr);
        return 1;
    }
    // The renderer's GL objects must go while the window and the engine are still there.
    struct Uninstall {
        Engine& engine;
        ~Uninstall() { RenderSystem::uninstall(engine); }
    } uninstall{e};
    // Bodies are drawn blended between physics steps.
    render->walker().setInterpolatedWorld([](const Object& o, Mat4& world) {
        const RigidBody* body = o.getComponent<RigidBody>();
        if (!body || !body->isActiveAndEnabled()) return false;
        world = math::trs(body->renderPosition(), body->renderRotation(), o.transform().localScale());
        return true;
    });
    auto* ui = e.services().get<ui::UiSystem>();
    if (!options.noUi) {
        render->addOverlaySource([ui](Overlay& overlay, glm::ivec2 viewport) {
            ui->setScreenSize(Vec2(viewport));
            fillOverlay(ui->drawList(), overlay);
        });
    }
    ui->setScreenSize(Vec2(platform->window().drawableSize()));

    if (!GameSetup::loadFirstScene(e, options)) return 1;

    WindowFrontend frontend(e, *platform, *render, options, warmMark, warmUp.get());
    const int code = RunLoop::run(e, options, frontend);
    if (!kFreeEverythingAtExit) {
        // The process ends right after this run (see ProcessEnd.h).
        // A warm-up still drawing keeps the GL display: closing it under that thread's
        // context is not safe, and the process ends in a moment anyway.
        if (warmUp && !warmUp->abandon()) (void)platform.release();
        auto* audio = e.services().get<AudioSystem>();
        if (auto* device = audio ? dynamic_cast<SdlMixerBackend*>(&audio->backend()) : nullptr) device->leaveOpenAtExit();
    }
    return code;
}

}  // namespace ws
