/*
 * Turns the text of an input script into a list of timed events, or throws at the first bad line.
 * load() reads the whole file and hands it to parse(), which cuts it into lines, checks that the
 * times never go back and builds a LineParser for each line that holds JSON. LineParser checks the
 * fields and makes the one event the line describes. Every error goes through its fail(), apart
 * from those for a file that cannot be read.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace ws {
namespace {

using json = nlohmann::json;

// Holds the file name and the JSON value by reference, so both must outlive the parser; parse()
// keeps them in locals for that reason.
class LineParser {
public:
    LineParser(const std::string& file, int line, const json& j) : file_(file), line_(line), j_(j) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw InputScriptError("input script " + file_ + ":" + std::to_string(line_) + ": " + why);
    }

    // Fields other than the allowed ones are typos we would otherwise ignore.
    void allowOnly(std::initializer_list<std::string_view> fields) const {
        // Each caller must list "t" as well. With {"t", "key", "down"} allowed, an extra "x" on a
        // key line fails as an unknown field.
        for (const auto& [k, v] : j_.items()) {
            bool ok = false;
            for (auto f : fields) ok = ok || k == f;
            if (!ok) fail("unknown field \"" + k + "\"");
        }
    }

    double number(const char* field) const {
        auto it = j_.find(field);
        if (it == j_.end()) fail(std::string("missing \"") + field + "\"");
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            fail(std::string("\"") + field + "\" must be a number");
        return it->get<double>();
    }

    bool boolean(const char* field) const {
        auto it = j_.find(field);
        if (it == j_.end()) fail(std::string("missing \"") + field + "\"");
        if (!it->is_boolean()) fail(std::string("\"") + field + "\" must be true or false");
        return it->get<bool>();
    }

    std::string string(const char* field) const {
        // at() would throw the JSON library's own exception for a missing field, so action() calls
        // this only for a field it has already found.
        const json& v = j_.at(field);
        if (!v.is_string() || v.get<std::string>().empty())
            fail(std::string("\"") + field + "\" must be a non-empty string");
        return v.get<std::string>();
    }

    glm::vec2 position() const {
        return {static_cast<float>(number("x")), static_cast<float>(number("y"))};
    }

    InputEvent action() const {
        int actions = 0;
        // Counting first means a line with both "key" and "click" is refused instead of one of
        // them winning by the order of the tests below.
        for (const char* a : {"key", "axis", "pointer", "click"}) actions += j_.contains(a) ? 1 : 0;
        if (actions == 0) {
            // Names the stray field where there is one: {"t": 1, "kye": "B"} reports the unknown
            // action "kye", while {"t": 1} reports that there is no action.
            for (const auto& [k, v] : j_.items())
                if (k != "t") fail("unknown action \"" + k + "\"");
            fail("no action (key, axis, pointer or click)");
        }
        if (actions > 1) fail("more than one action on the line");

        if (j_.contains("key")) {
            allowOnly({"t", "key", "down"});
            std::string name = string("key");
            auto index = KeyNames::find(name);
            if (!index) fail("unknown key \"" + name + "\"");
            // The event carries the table's spelling, not the script's, so "space" becomes
            // "Space".
            return KeyEvent{std::string(KeyNames::name(*index)), boolean("down")};
        }
        if (j_.contains("axis")) {
            allowOnly({"t", "axis", "value"});
            std::string name = string("axis");
            if (!Input::isAxisName(name)) fail("unknown axis \"" + name + "\"");
            return AxisOverrideEvent{name, static_cast<float>(number("value"))};
        }
        if (j_.contains("pointer")) {
            allowOnly({"t", "pointer", "x", "y"});
            std::string kind = string("pointer");
            if (kind == "press") return PointerButtonEvent{PointerButton::Primary, true, position()};
            if (kind == "drag") return PointerMoveEvent{position()};
            if (kind == "release") {
                std::optional<glm::vec2> at;
                // Either coordinate alone makes position() demand the other, so a release has both
                // or neither.
                if (j_.contains("x") || j_.contains("y")) at = position();
                return PointerButtonEvent{PointerButton::Primary, false, at};
            }
            fail("unknown pointer action \"" + kind + "\" (press, drag or release)");
        }
        allowOnly({"t", "click"});
        // The click carries its file and line as text along with the path of its target.
        return ClickEvent{string("click"), file_ + ":" + std::to_string(line_)};
    }

private:
    const std::string& file_;
    int line_;
    const json& j_;
};

std::string_view trim(std::string_view s) {
    // The carriage return is in the set so that files with CRLF line ends parse the same, since
    // load() reads in binary mode.
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

}  // namespace

InputScript InputScript::load(const std::filesystem::path& file) {
    // The error_code overload does not throw; a path that cannot be examined falls through to the
    // open check below.
    std::error_code ec;
    // A folder opens as a stream that reads nothing: it would play as an empty script.
    if (std::filesystem::is_directory(file, ec)) throw InputScriptError("input script " + file.string() + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError("input script " + file.string() + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

InputScript InputScript::parse(std::string_view text, std::string fileName) {
    InputScript script;
    script.fileName_ = std::move(fileName);
    int lineNo = 0;
    double lastTime = 0.0;
    size_t start = 0;
    // An end without a newline counts as a line end at text.size(), which puts start one past it
    // and stops the loop. For "a\nb" start goes 0, 2, 4 against a size of 3.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that messages give the line
        // number an editor shows.
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;

        json j = json::parse(line, nullptr, /*allow_exceptions=*/false);
        const json empty;
        // A failed parse still needs a parser to report it, so that one refers to the named empty
        // value, which lives as long as the parser does.
        LineParser p(script.fileName_, lineNo, j.is_discarded() ? empty : j);
        if (j.is_discarded()) p.fail("not valid JSON");
        if (!j.is_object()) p.fail("each line must be a JSON object");
        double t = p.number("t");
        if (t < 0) p.fail("\"t\" must not be negative");
        // Equal times pass, so several actions can share one moment and keep their order in the
        // file.
        if (t < lastTime) p.fail("\"t\" goes back in time (the line before is at " +
                                 std::to_string(lastTime) + ")");
        lastTime = t;
        script.events_.push_back({t, lineNo, p.action()});
    }
    return script;
}

}  // namespace ws
