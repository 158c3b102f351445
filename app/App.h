#pragma once
#include <memory>

#include "app/Options.h"

namespace ws {

class Engine;

// Sets up the engine with the game's services and content, and runs it.
class App {
public:
    explicit App(Options options);
    ~App();
    // Returns the process exit code.
    int run();

private:
    int validate();
    void openLogFile();
    // 0, or the exit code of a run that cannot start.
    int setUp();
    int runHeadless();

    Options options_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace ws
