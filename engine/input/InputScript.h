#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvents.h"

namespace ws {

// A recorded sequence of input actions (`--input-script FILE`). One JSON
// object per line, each with "t" (unscaled seconds since start, never going
// back) and exactly one action:
//   {"t": 1.5, "key": "B", "down": true}
//   {"t": 2, "axis": "Horizontal", "value": -1}    holds until the next line for that axis
//   {"t": 3, "pointer": "press", "x": 160, "y": 200}   press | drag | release; pixels,
//                                                      origin bottom-left ("release" may omit x, y)
//   {"t": 4, "click": "Canvas/Controls/Boostbtn"}   a full click on that UI element
// Blank lines and lines starting with '#' are skipped. Any bad line fails the
// whole script, naming the file and the 1-based line.
struct ScriptedEvent {
    double time = 0.0;
    int line = 0;
    InputEvent event;
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    InputScript() = default;

    // Both throw InputScriptError.
    static InputScript load(const std::filesystem::path& file);
    static InputScript parse(std::string_view text, std::string fileName);

    const std::string& fileName() const { return fileName_; }
    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    std::string fileName_;
    std::vector<ScriptedEvent> events_;
};

}  // namespace ws
