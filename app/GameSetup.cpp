/*
 * Turns parsed options into an engine that is ready to run and starts its first scene.
 * checkOptions comes first and judges values against the type registry and the disk without
 * building anything. makeEngine then adds services and systems in an order where later ones take
 * pointers to earlier ones, as Controls does with the settings and the UI click handler does with
 * the UI system. A failure there returns null with the reason in `error`, and the partly built
 * engine is destroyed on the way out. loadFirstScene works on the engine that makeEngine returned.
 */
#include "app/GameSetup.h"

#include "app/CourseMap.h"
#include "app/EngineTypes.h"
#include "app/InputFeed.h"
#include "app/ReplaySession.h"
#include "app/TerrainColliderFeed.h"
#include "app/TraceWriter.h"
#include "autopilot/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/menu/LevelStart.h"
#include "game/state/BestRuns.h"
#include "game/state/Controls.h"
#include "game/tween/Tweener.h"

#ifndef WINGSUIT_CONTENT_DIR
#define WINGSUIT_CONTENT_DIR "content"
#endif
#ifndef WINGSUIT_GENERATED_DIR
#define WINGSUIT_GENERATED_DIR "generated"
#endif

namespace ws {

void GameSetup::registerTypes() {
    registerEngineTypes(TypeRegistry::instance());
    registerGameTypes(TypeRegistry::instance());
}

std::optional<std::string> GameSetup::checkOptions(const Options& o) {
    registerTypes();  // the traced names are checked against them
    for (const auto& name : o.traceComponents) {
        // An unknown name is refused here, before any engine exists, and the message quotes the
        // first one that fails.
        if (!TypeRegistry::instance().find(name)) {
            return "--trace-components: there is no component type '" + name + "'";
        }
    }
    // The error_code overloads keep the filesystem calls from throwing: a path that cannot be
    // examined counts as missing and ends in a message.
    std::error_code ec;
    if (o.contentDir) {
        if (!std::filesystem::is_directory(*o.contentDir, ec)) return "--content " + *o.contentDir + ": no such folder";
        if (!std::filesystem::is_regular_file(std::filesystem::path(*o.contentDir) / "build.json", ec)) {
            return "--content " + *o.contentDir + ": not a content folder (it has no build.json)";
        }
    }
    // A folder given as the script exists but is not a regular file, so it gets "not a file" and a
    // misspelt path gets "no such file".
    if (o.inputScript && !std::filesystem::is_regular_file(*o.inputScript, ec)) {
        return "--input-script " + *o.inputScript +
               (std::filesystem::exists(*o.inputScript, ec) ? ": not a file" : ": no such file");
    }
    return std::nullopt;
}

// Without a content folder in the options (tests, harnesses), the source tree's and
// the build's generated assets; the game always names its own (see ContentLocation).
std::filesystem::path GameSetup::contentDir(const Options& o) {
    if (o.contentDir) return *o.contentDir;
    return WINGSUIT_CONTENT_DIR;
}

std::vector<std::filesystem::path> GameSetup::assetDirs(const Options& o) {
    // With a content folder named, the asset folders are exactly those in the options, even if
    // that list is empty. The generated folder is used only when no content folder is given.
    if (o.contentDir) return {o.assetDirs.begin(), o.assetDirs.end()};
    return {WINGSUIT_GENERATED_DIR};
}

std::unique_ptr<Engine> GameSetup::makeEngine(const Options& options, std::string& error) {
    return makeEngine(options, error, Io{});
}

std::unique_ptr<Engine> GameSetup::makeEngine(const Options& options, std::string& error, const Io& io) {
    registerTypes();
    // The same file source goes to the engine and, further down, to the audio backend, so shared
    // ownership keeps it alive for both.
    const std::shared_ptr<const FileSource> files = io.files ? io.files : std::make_shared<PlainFileSource>();
    EngineConfig config{contentDir(options), options.seed, assetDirs(options), files, {}};
    // The build writes the game's scenes for runs that draw nothing beside its other
    // generated assets (tools/headlessscenes).
    if (options.headless && !io.files) {
        // The first asset folder that holds headless/scenes wins, so the order of assetDirs
        // matters. If none has it, headlessScenesDir is left as it was. A caller that supplies its
        // own file source skips this search, which looks at the plain disk.
        for (const auto& dir : config.assetDirs) {
            std::error_code ec;
            if (std::filesystem::is_directory(dir / "headless" / "scenes", ec)) {
                config.headlessScenesDir = dir / "headless" / "scenes";
                break;
            }
        }
    }
    // config is moved from here, so later code asks the engine for the asset folders.
    auto engine = std::make_unique<Engine>(std::move(config));
    Engine& e = *engine;
    e.services().add<Device>(std::make_shared<Device>());
    e.services().add<PrefStore>(std::shared_ptr<PrefStore>(PrefStore::open(resolveDataDir(options.dataDir))));
    auto* settings =
        e.services().add<SettingsStore>(std::shared_ptr<SettingsStore>(SettingsStore::open(resolveDataDir(options.dataDir))));
    // Controls takes the settings pointer, so the settings store has to be added before it.
    e.services().add<Controls>(std::make_shared<Controls>(settings));
    e.services().add<BestRuns>(std::shared_ptr<BestRuns>(BestRuns::open(resolveDataDir(options.dataDir))));

    auto input = e.services().add<Input>(std::make_shared<Input>());
    if (options.inputScript) {
        try {
            input->setScript(InputScript::load(*options.inputScript));
        } catch (const InputScriptError& err) {
            error = err.what();
            return nullptr;
        }
    }
    // Systems run in this order within each phase of the frame.
    e.addSystem(e.services().add<InputFeed>(std::make_shared<InputFeed>(*input)));
    e.addSystem(e.services().add<TerrainColliderFeed>(std::make_shared<TerrainColliderFeed>()));
    PhysicsSystem::install(e);
    auto ui = e.services().add<ui::UiSystem>(std::make_shared<ui::UiSystem>(e));
    // The UI gets a size here, before any scene is loaded: 2340x1080 with --phone, otherwise
    // 1280x720.
    ui->setScreenSize(options.phone ? Vec2(kPhoneWidth, kPhoneHeight) : Vec2(kHeadlessWidth, kHeadlessHeight));
    input->setTouchOnly(options.phone);
    e.addSystem(ui);
    // Clicks that name a UI path go straight to the UI system, and its answer is handed back to
    // the input.
    input->setClickHandler([ui](std::string_view path) { return ui->click(path); });
    std::string replayError;
    // A null session has two meanings: with an empty replayError there is simply nothing to
    // install, with a message the run must not start.
    if (auto replay = ReplaySession::install(e, *input, options, replayError)) {
        e.services().add<ReplaySession>(replay);
    } else if (!replayError.empty()) {
        error = replayError;
        return nullptr;
    }
    Tweener::install(e);
    std::vector<std::filesystem::path> soundDirs;
    // Each asset folder contributes its "sounds" subfolder, in the same order as the asset
    // folders.
    for (const auto& dir : e.assetDirs()) soundDirs.push_back(dir / "sounds");
    // soundDirs is moved in whichever branch runs, so it must not be read afterwards.
    std::unique_ptr<AudioBackend> audio = io.openAudio ? io.openAudio(std::move(soundDirs), options.headless)
                                                       : std::make_unique<SilentBackend>(std::move(soundDirs));
    audio->setFiles(files);  // the clips come the way the content does
    AudioSystem::install(e, std::move(audio));

    if (options.trace) {
        // A misspelt name would leave its component out of every line without a word.
        for (const std::string& name : options.traceComponents) {
            // checkOptions makes the same test, but makeEngine can be called without it.
            if (!TypeRegistry::instance().find(name)) {
                error = "--trace-components: no component type is called '" + name + "'";
                return nullptr;
            }
        }
        auto trace = std::make_shared<TraceWriter>(*options.trace, options.traceComponents);
        // The writer is checked before it becomes a system, so an unwritable file stops the setup
        // instead of giving a run without a trace.
        if (!trace->ok()) {
            error = "cannot write the trace file " + *options.trace;
            return nullptr;
        }
        e.addSystem(e.services().add<TraceWriter>(trace));
    }
    if (options.courseMap) e.addSystem(e.services().add<CourseMap>(std::make_shared<CourseMap>(*options.courseMap)));
    // An input script may go on past the result screen (Next, the menu), so it and
    // --seconds end such a run; a plain headless or benchmark autopilot run ends with its result.
    if (options.autopilot) {
        // For example, --headless --autopilot quits at the result, while adding --input-script
        // makes this false and the run goes on.
        Autopilot::install(e, {.quitWhenDone = (options.headless || options.frameStats) && !options.inputScript,
                               .touch = options.phone});
    }
    return engine;
}

// The options are tried in a fixed order: --level wins over --scene, and the build list is used
// when neither is given. A level that fails does not fall back to the others.
bool GameSetup::loadFirstScene(Engine& e, const Options& options) {
    if (options.level) {
        std::string error;
        if (LevelStart::fromCommandLine(e, *options.level, options.suit, error)) return true;
        // The error may be empty on failure, and then nothing is logged here.
        if (!error.empty()) Log::error(error);
        return false;
    }
    if (options.scene) return e.loadSceneNow(*options.scene);
    auto first = e.buildList().nameAt(0);
    if (!first) {
        Log::error("content/build.json lists no scene to start with");
        return false;
    }
    return e.loadSceneNow(*first);
}

}  // namespace ws
