#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace ws {

class AudioBackend;
class Engine;
class FileSource;

// Builds an engine with every service and system a run of the game has: device
// hooks, progress store, input (and its script), physics, UI, audio, tweens and
// the trace. Shared by the app and the scenario tests.
class GameSetup {
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    static constexpr float kHeadlessWidth = 1280;
    static constexpr float kHeadlessHeight = 720;
    // The phone profile's screen (--phone): a common phone held sideways.
    static constexpr int kPhoneWidth = 2340;
    static constexpr int kPhoneHeight = 1080;

    // Registers every component type (once per process is enough; repeats are harmless).
    static void registerTypes();
    // A refusal of a command-line value that only the registered types or the disk can
    // judge (--trace-components, --content, --input-script), or nothing.
    static std::optional<std::string> checkOptions(const Options& options);
    static std::filesystem::path contentDir(const Options& options);
    static std::vector<std::filesystem::path> assetDirs(const Options& options);
    using AudioOpener = std::unique_ptr<AudioBackend> (*)(std::vector<std::filesystem::path> clipDirs, bool silent);
    // What a windowed run reads files and plays sound through. A run given neither (headless,
    // tests) reads plain files and is silent, with the same timing: it needs no SDL.
    struct Io {
        AudioOpener openAudio = nullptr;
        std::shared_ptr<FileSource> files;
    };
    // Null, with the reason in `error`, when the input script or the trace file is unusable.
    static std::unique_ptr<Engine> makeEngine(const Options& options, std::string& error);
    static std::unique_ptr<Engine> makeEngine(const Options& options, std::string& error, const Io& io);
    // Starts --level, or loads --scene, or the first scene of the build list; false (logged) on failure.
    static bool loadFirstScene(Engine& engine, const Options& options);
};

}  // namespace ws
