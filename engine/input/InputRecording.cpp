/*
 * Stores recorded input as text and reads it back: one JSON object per line, with a header first,
 * then events tagged with their frame, then an "end" line. load() passes a file's text to parse(),
 * which wraps each line in a Line that checks fields and builds the InputEvent; serialize() does
 * the reverse through Writer, and save() puts its result in a file. Line and Writer must agree on
 * field names and name tables, or a saved recording will not load. Bad input throws
 * InputRecordingError, while save() hands its error back as text.
 */
#include "engine/input/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace ws {
namespace {

using json = nlohmann::json;

// Indexed by GamepadButton when writing and searched for that index when reading, so the order
// must be the enum's.
constexpr const char* kPadNames[] = {"A", "B", "X", "Y", "Start", "Back"};
// In the order of TouchPhase; the loop in event() runs over exactly these five.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};

// Holds references to the name and the JSON value, so both must outlive it; parse() keeps them
// alive for the loop pass that uses it.
struct Line {
    const std::string& file;
    int number;
    const json& j;

    [[noreturn]] void fail(const std::string& why) const {
        throw InputRecordingError("replay " + file + ":" + std::to_string(number) + ": " + why);
    }
    const json& field(const char* name) const {
        auto it = j.find(name);
        if (it == j.end()) fail(std::string("missing \"") + name + "\"");
        return *it;
    }
    double number_(const char* name) const {
        const json& v = field(name);
        if (!v.is_number() || !std::isfinite(v.get<double>())) fail(std::string("\"") + name + "\" must be a number");
        return v.get<double>();
    }
    long long whole(const char* name, long long min) const {
        const json& v = field(name);
        // A number written as 3.0 is refused too, because the JSON library stores it as floating
        // point.
        if (!v.is_number_integer() || v.get<long long>() < min) {
            fail(std::string("\"") + name + "\" must be a whole number of at least " + std::to_string(min));
        }
        return v.get<long long>();
    }
    bool boolean(const char* name) const {
        const json& v = field(name);
        if (!v.is_boolean()) fail(std::string("\"") + name + "\" must be true or false");
        return v.get<bool>();
    }
    std::string string(const char* name) const {
        const json& v = field(name);
        if (!v.is_string() || v.get<std::string>().empty()) fail(std::string("\"") + name + "\" must be a non-empty string");
        return v.get<std::string>();
    }
    glm::vec2 at() const { return {static_cast<float>(number_("x")), static_cast<float>(number_("y"))}; }

    // The first known key in this order decides the kind, so a line with both "key" and "touch"
    // reads as a key event. Missing or malformed fields leave through fail().
    InputEvent event() const {
        if (j.contains("key")) {
            const std::string name = string("key");
            auto index = KeyNames::find(name);
            if (!index) fail("unknown key \"" + name + "\"");
            return KeyEvent{std::string(KeyNames::name(*index)), boolean("down")};
        }
        if (j.contains("axis")) {
            const std::string name = string("axis");
            if (!Input::isAxisName(name)) fail("unknown axis \"" + name + "\"");
            return AxisOverrideEvent{name, static_cast<float>(number_("value"))};
        }
        if (j.contains("pointer")) {
            const std::string kind = string("pointer");
            if (kind == "move") return PointerMoveEvent{at()};
            if (kind != "press" && kind != "release") fail("\"pointer\" must be press, release or move, got \"" + kind + "\"");
            const long long b = whole("button", 0);
            // whole() has checked the lower end, so with this the cast below stays within
            // PointerButton.
            if (b >= kPointerButtonCount) fail("\"button\" must be 0, 1 or 2");
            std::optional<glm::vec2> where;
            // One coordinate alone makes at() fail on the other. With neither, the position stays
            // empty and Input leaves the pointer where it is.
            if (j.contains("x") || j.contains("y")) where = at();
            return PointerButtonEvent{static_cast<PointerButton>(b), kind == "press", where};
        }
        if (j.contains("scroll")) return ScrollEvent{static_cast<float>(number_("scroll"))};
        if (j.contains("touch")) {
            const long long id = whole("touch", 0);
            const std::string phase = string("phase");
            for (int p = 0; p < 5; ++p) {
                if (phase == kPhaseNames[p]) return TouchEvent{static_cast<int>(id), static_cast<TouchPhase>(p), at()};
            }
            fail("\"phase\" must be began, moved, ended or canceled, got \"" + phase + "\"");
        }
        if (j.contains("pad")) {
            const std::string name = string("pad");
            for (int b = 0; b < kGamepadButtonCount; ++b) {
                if (name == kPadNames[b]) return GamepadButtonEvent{static_cast<GamepadButton>(b), boolean("down")};
            }
            fail("unknown gamepad button \"" + name + "\"");
        }
        if (j.contains("stick")) {
            const json& v = field("stick");
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
                fail("\"stick\" must be two numbers");
            }
            return GamepadStickEvent{{v[0].get<float>(), v[1].get<float>()}};
        }
        // The origin is this line's place in the file, which Input::deliverClick() puts into its
        // error messages.
        if (j.contains("click")) return ClickEvent{string("click"), file + ":" + std::to_string(number)};
        if (j.contains("focus")) {
            if (string("focus") != "lost") fail("\"focus\" must be \"lost\"");
            return FocusLostEvent{};
        }
        fail("no event (key, axis, pointer, scroll, touch, pad, stick, click or focus)");
    }
};

// Adds one event's fields to an object that already holds "f". std::visit needs an overload for
// each InputEvent type, so a new type does not compile until it is handled here.
struct Writer {
    json& j;
    void operator()(const KeyEvent& e) const {
        j["key"] = e.key;
        j["down"] = e.down;
    }
    void operator()(const PointerMoveEvent& e) const {
        j["pointer"] = "move";
        j["x"] = e.position.x;
        j["y"] = e.position.y;
    }
    void operator()(const PointerButtonEvent& e) const {
        j["pointer"] = e.down ? "press" : "release";
        j["button"] = static_cast<int>(e.button);
        // Left out when absent, so that reading back gives an empty position again and not (0, 0).
        if (e.position) {
            j["x"] = e.position->x;
            j["y"] = e.position->y;
        }
    }
    void operator()(const ScrollEvent& e) const { j["scroll"] = e.notches; }
    void operator()(const TouchEvent& e) const {
        j["touch"] = e.id;
        j["phase"] = kPhaseNames[static_cast<int>(e.phase)];
        j["x"] = e.position.x;
        j["y"] = e.position.y;
    }
    void operator()(const GamepadButtonEvent& e) const {
        j["pad"] = kPadNames[static_cast<int>(e.button)];
        j["down"] = e.down;
    }
    void operator()(const GamepadStickEvent& e) const { j["stick"] = {e.value.x, e.value.y}; }
    void operator()(const AxisOverrideEvent& e) const {
        j["axis"] = e.axis;
        j["value"] = e.value;
    }
    void operator()(const ClickEvent& e) const { j["click"] = e.path; }
    void operator()(const FocusLostEvent&) const { j["focus"] = "lost"; }
};

std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text of blanks only ends here, since substr() would throw on npos. Otherwise "  ab" has its
    // first character at 2, its last at 3 and so length 2.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

InputRecording InputRecording::load(const std::filesystem::path& file) {
    std::error_code ec;
    // Tested first because opening a folder as a stream can succeed on some systems. With ec a
    // missing path does not throw and is reported by the open check.
    if (std::filesystem::is_directory(file, ec)) throw InputRecordingError("replay " + file.string() + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputRecordingError("replay " + file.string() + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

InputRecording InputRecording::parse(std::string_view text, const std::string& fileName) {
    InputRecording r;
    bool header = false, ended = false;
    long long lastFrame = 0;
    int number = 0;
    size_t start = 0;
    // The <= gives empty text, or text ending in a newline, one last empty line, which is skipped.
    // After the final line start is size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines are skipped, so messages give the line number an editor
        // shows.
        ++number;
        if (raw.empty()) continue;
        // With exceptions off, bad JSON comes back as a discarded value, so the failure can carry
        // the file and line.
        const json j = json::parse(raw, nullptr, false);
        const json empty;
        Line line{fileName, number, j.is_discarded() ? empty : j};
        if (j.is_discarded()) line.fail("not valid JSON");
        if (!j.is_object()) line.fail("each line must be a JSON object");
        if (ended) line.fail("a line after \"end\"");
        if (!header) {
            // contains() must come first: operator[] on a const object requires the key to exist.
            if (!j.contains("format") || !j["format"].is_string() || j["format"].get<std::string>() != kFormat) {
                line.fail("not a replay: the first line needs \"format\": \"" + std::string(kFormat) + "\"");
            }
            const long long v = line.whole("version", 1);
            // Version 1 is the only one so far; a newer file is from a newer game.
            if (v > kVersion) {
                line.fail("\"version\" " + std::to_string(v) + " is newer than this game reads (up to " +
                          std::to_string(kVersion) + "): update the game to play it");
            }
            r.version = static_cast<int>(v);
            r.level = static_cast<int>(line.whole("level", 1));
            r.suit = static_cast<int>(line.whole("suit", 1));
            r.seed = static_cast<unsigned>(line.whole("seed", 0));
            const json& s = line.field("screen");
            if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
                s[0].get<int>() < 1 || s[1].get<int>() < 1) {
                line.fail("\"screen\" must be [width, height] in whole pixels");
            }
            r.screen = {s[0].get<int>(), s[1].get<int>()};
            header = true;
            continue;
        }
        if (j.contains("end")) {
            r.frames = line.whole("end", 0);
            // Equal is allowed, and a larger number keeps the quiet frames after the last event:
            // 300 after an event at 120 leaves 180.
            if (r.frames < lastFrame) line.fail("\"end\" " + std::to_string(r.frames) + " is before the last event's frame");
            ended = true;
            continue;
        }
        const long long f = line.whole("f", 1);
        if (f < lastFrame) line.fail("\"f\" goes back (the line before is at frame " + std::to_string(lastFrame) + ")");
        lastFrame = f;
        r.events.push_back({f, line.event()});
    }
    // The header is tested first, as an empty file lacks both and should be called empty.
    if (!header) throw InputRecordingError("replay " + fileName + ": empty, not a replay");
    if (!ended) throw InputRecordingError("replay " + fileName + ": no \"end\" line: the recording was cut short");
    return r;
}

// parse() rejects frames that go back, so events must be in frame order and frames no lower than
// the last one. The header carries kVersion, the format written here, not the version that was
// loaded.
std::string InputRecording::serialize() const {
    std::string out;
    json head{{"format", kFormat}, {"version", kVersion}, {"level", level}, {"suit", suit},
              {"seed", seed},      {"screen", {screen.x, screen.y}}};
    out += head.dump() + "\n";
    for (const RecordedEvent& e : events) {
        json j{{"f", e.frame}};
        std::visit(Writer{j}, e.event);
        out += j.dump() + "\n";
    }
    out += json{{"end", frames}}.dump() + "\n";
    return out;
}

bool InputRecording::save(const std::filesystem::path& file, std::string& error) const {
    // An empty string means the write succeeded; the assignment also clears an older message.
    error = writeFileAtomically(file, serialize());
    return error.empty();
}

}  // namespace ws
