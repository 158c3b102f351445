#pragma once
// Runs of the game in tests, built as the app builds them (app/GameSetup): on the
// shipped content, or on a test's own folder named in Options::contentDir.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"

namespace ws {
class Engine;
}

namespace ws::test {

// A temporary folder of one test's own (progress, settings, scripts, traces), removed
// with everything in it when the test ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// `options` made a headless run's, keeping its progress and settings in `folder`/data.
Options headlessRun(const TempFolder& folder, Options options = {});
// Writes input-script lines (times in unscaled seconds from the start of the run) to
// `folder`/`file` and has the run play them.
void playScript(Options& options, const TempFolder& folder, const std::string& lines,
                const std::string& file = "script.jsonl");

// The engine of that run, with every service and system of the game; null, and the
// test failed with the reason, when it cannot be made.
std::unique_ptr<Engine> makeGame(const Options& options);
// Loads the run's first scene (its --level, --scene, or the splash); false, and the
// test failed, when it cannot.
bool loadFirstScene(Engine& engine, const Options& options);

}  // namespace ws::test
