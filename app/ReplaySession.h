#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/input/InputRecording.h"

namespace ws {

class Engine;
class Input;

// A run recorded (`--record`) or replayed (`--replay`). Either way the game advances one
// physics step per game frame, whatever the window's frame rate, so every frame's input
// reaches the same physics step and tweens, timers and animations land on the same
// steps: the replay is the recorded run, step for step.
class ReplaySession {
public:
    // Reads the replay named in the options and takes its level, suit and seed; the
    // error names the file and field. Nothing to do without --replay.
    static std::optional<std::string> takeHeader(Options& options);
    // Null without --record and --replay; on a bad replay file, null with `error` set.
    static std::shared_ptr<ReplaySession> install(Engine& engine, Input& input, const Options& options, std::string& error);

    // Game frames due after `displaySeconds` of the display's time: each is one physics step long.
    int framesDue(double displaySeconds);
    // Replaying: every recorded frame has run.
    bool done() const;
    // Recording: writes the file (atomically); the error names it.
    bool finish(std::string& error);

private:
    Input* input_ = nullptr;
    bool replaying_ = false;
    std::string file_;
    InputRecording recording_;
    size_t next_ = 0;  // the replay's next event
    double carried_ = 0;
};

}  // namespace ws
