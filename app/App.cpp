#include "app/App.h"

#include <cstdio>
#include <filesystem>

#include "app/EngineTypes.h"
#include "app/InputFeed.h"
#include "app/TraceWriter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAudioBackend.h"
#include "engine/core/ContentError.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/DataDir.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

#ifndef WINGSUIT_CONTENT_DIR
#define WINGSUIT_CONTENT_DIR "content"
#endif
#ifndef WINGSUIT_SOUNDS_DIR
#define WINGSUIT_SOUNDS_DIR "sounds"
#endif

namespace ws {
namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kHeadlessWidth = 1280;
constexpr float kHeadlessHeight = 720;

std::filesystem::path contentDir(const Options& o) {
    if (o.contentDir) return *o.contentDir;
    return WINGSUIT_CONTENT_DIR;
}
}  // namespace

App::App(Options options) : options_(std::move(options)) {
    registerEngineTypes(TypeRegistry::instance());
    registerGameTypes(TypeRegistry::instance());
}

App::~App() = default;

int App::run() {
    if (options_.help) {
        std::fputs(Options::usage(), stdout);
        return 0;
    }
    if (options_.validate) return validate();
    if (!options_.headless) {
        std::fputs("wingsuit: this build has no window yet; run it with --headless\n", stderr);
        return 2;
    }
    if (!setUp()) return 1;
    return runHeadless();
}

int App::validate() {
    auto dir = contentDir(options_);
    Engine engine(EngineConfig{dir, options_.seed});
    int problems = 0;
    auto report = [&](const std::string& m) {
        std::fprintf(stdout, "%s\n", m.c_str());
        ++problems;
    };
    try {
        BuildList::load(dir);
    } catch (const ContentError& e) {
        report(e.what());
    }
    for (const char* folder : {"prefabs", "scenes"}) {
        if (!std::filesystem::is_directory(dir / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string name = std::filesystem::relative(entry.path(), dir / folder).replace_extension().string();
            try {
                if (std::string(folder) == "scenes") {
                    engine.validateScene(name);
                } else {
                    auto prefab = engine.prefabOrThrow(name);
                    Object* o = engine.instantiate(*prefab);  // builds and checks its references
                    if (!o) throw ContentError(prefab->file(), "", "", "could not be instantiated");
                    engine.destroy(o);
                }
            } catch (const ContentError& e) {
                report(e.what());
            }
        }
    }
    for (const auto& scene : engine.buildList().scenes()) {
        if (!std::filesystem::exists(dir / "scenes" / (scene + ".json"))) {
            report("content/build.json: scene '" + scene + "' has no file content/scenes/" + scene + ".json");
        }
    }
    std::fprintf(stdout, "%s: %d problem%s\n", problems ? "content invalid" : "content ok", problems,
                 problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}

bool App::setUp() {
    engine_ = std::make_unique<Engine>(EngineConfig{contentDir(options_), options_.seed});
    Engine& e = *engine_;
    e.services().add<Device>(std::make_shared<Device>());
    std::shared_ptr<PrefStore> store(PrefStore::open(resolveDataDir(options_.dataDir)));
    e.services().add<PrefStore>(store);

    auto input = e.services().add<Input>(std::make_shared<Input>());
    if (options_.inputScript) {
        try {
            input->setScript(InputScript::load(*options_.inputScript));
        } catch (const InputScriptError& err) {
            std::fprintf(stderr, "wingsuit: %s\n", err.what());
            return false;
        }
    }
    e.addSystem(e.services().add<InputFeed>(std::make_shared<InputFeed>(*input)));
    PhysicsSystem::install(e);
    auto ui = e.services().add<ui::UiSystem>(std::make_shared<ui::UiSystem>(e));
    ui->setScreenSize(Vec2(kHeadlessWidth, kHeadlessHeight));
    e.addSystem(ui);
    input->setClickHandler([ui](std::string_view path) { return ui->click(path); });
    AudioSystem::install(e, openAudioBackend({WINGSUIT_SOUNDS_DIR, e.contentDir() / "sounds"}, options_.headless));

    if (options_.trace) {
        auto trace = std::make_shared<TraceWriter>(*options_.trace, options_.traceComponents);
        if (!trace->ok()) {
            std::fprintf(stderr, "wingsuit: cannot write the trace file %s\n", options_.trace->c_str());
            return false;
        }
        e.addSystem(e.services().add<TraceWriter>(trace));
    }

    bool loaded = options_.scene ? e.loadSceneNow(*options_.scene) : false;
    if (!options_.scene) {
        auto first = e.buildList().nameAt(0);
        if (!first) {
            Log::error("content/build.json lists no scene to start with");
            return false;
        }
        loaded = e.loadSceneNow(*first);
    }
    return loaded;
}

int App::runHeadless() {
    Engine& e = *engine_;
    const double limit = options_.seconds.value_or(-1);
    Device* device = e.services().get<Device>();
    while (!e.quitRequested() && !(device && device->quitRequested())) {
        if (limit >= 0 && e.time().unscaledTime() + 1e-9 >= limit) break;
        e.frame(kHeadlessFrame);
    }
    Log::info("stopped in scene \"" + e.sceneName() + "\" after " + std::to_string(e.time().unscaledTime()) + " s");
    return 0;
}

}  // namespace ws
