#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvents.h"

namespace ws {

// The input of one run, frame by frame (`--record FILE`, `--replay FILE`). The run is
// played one physics step per game frame while it is recorded and replayed, so the
// frame number is also the physics step that first sees the input. JSON lines:
//   {"format": "wingsuit-replay", "version": 1, "level": 3, "suit": 1, "seed": 1,
//    "screen": [1280, 720]}                                  the header, always first
//   {"f": 12, "key": "B", "down": true}                      a key edge
//   {"f": 12, "axis": "Horizontal", "value": -1}             a scripted axis reading
//   {"f": 13, "pointer": "press", "button": 0, "x": 160, "y": 200}   press | release | move
//   {"f": 14, "scroll": 1}                                   wheel notches
//   {"f": 15, "touch": 3, "phase": "began", "x": 10, "y": 20}    began | moved | ended | canceled
//   {"f": 16, "pad": "A", "down": true}                      a gamepad button
//   {"f": 17, "stick": [0.5, -1]}                            the left stick
//   {"f": 18, "click": "Canvas/Controls/Boostbtn"}           a scripted click on a UI element
//   {"f": 19, "focus": "lost"}
//   {"end": 1234}                                            the number of frames, always last
// "f" is the game frame (from 1) whose input the event is; it never goes back. Pixels
// have the origin at the bottom-left of a screen of "screen" pixels.
class InputRecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordedEvent {
    long long frame = 0;
    InputEvent event;
};

struct InputRecording {
    static constexpr int kVersion = 1;
    static constexpr std::string_view kFormat = "wingsuit-replay";

    int version = kVersion;
    int level = 1;
    int suit = 1;
    unsigned seed = 1;
    glm::ivec2 screen{1280, 720};
    long long frames = 0;
    std::vector<RecordedEvent> events;

    // Both throw InputRecordingError naming the file, the line and the field.
    static InputRecording load(const std::filesystem::path& file);
    static InputRecording parse(std::string_view text, const std::string& fileName);

    std::string serialize() const;
    // Written beside the target and renamed over it: a run cut short leaves the old file whole.
    bool save(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace ws
