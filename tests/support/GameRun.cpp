/*
 * Prepares a run in a temporary folder, builds its engine through GameSetup and loads its first
 * scene. Failures are recorded with ADD_FAILURE, which does not stop the test, so callers must
 * still look at the returned pointer or flag.
 */
#include "tests/support/GameRun.h"

#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"

namespace ws::test {

TempFolder::TempFolder(const std::string& name) {
    std::random_device rd;
    // The random number keeps apart tests that use the same name at the same time.
    path_ = std::filesystem::temp_directory_path() / ("ws-" + name + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form does not throw when a file cannot be removed; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ec);
}

Options headlessRun(const TempFolder& folder, Options options) {
    options.headless = true;
    options.dataDir = (folder / "data").string();
    return options;
}

void playScript(Options& options, const TempFolder& folder, const std::string& lines, const std::string& file) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the run can read it.
    std::ofstream(folder / file) << lines;
    options.inputScript = (folder / file).string();
}

std::unique_ptr<Engine> makeGame(const Options& options) {
    std::string error;
    std::unique_ptr<Engine> engine = GameSetup::makeEngine(options, error);
    if (!engine) ADD_FAILURE() << "the run cannot be made: " << error;
    return engine;
}

bool loadFirstScene(Engine& engine, const Options& options) {
    const bool loaded = GameSetup::loadFirstScene(engine, options);
    if (!loaded) ADD_FAILURE() << "the run's first scene did not load";
    return loaded;
}

}  // namespace ws::test
