/*
 * Turns the JSON text of a controller file into a definition, or throws AnimLoadError naming the
 * file and the field at fault. The load functions read the text and pass it to parse, which builds
 * the JSON tree and lets Parser check it and fill the definition. Names become list indexes along
 * the way, so running a controller needs no name lookups for its states and transitions. Unknown
 * fields are errors, so a misspelt one is not silently ignored.
 */
#include "engine/anim/AnimControllerLoader.h"

#include "engine/core/FileSource.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace ws {
namespace {

using json = nlohmann::json;

// Fills a definition it does not own, which must outlive it. The path strings passed around serve
// only for messages, such as transitions[2].when.
class Parser {
public:
    explicit Parser(AnimControllerDef& def) : def_(def) {}

    // Never returns, so the code after a failed check may rely on what was checked, for instance
    // by dereferencing an optional.
    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        throw AnimLoadError("anim controller " + def_.fileName + ": " + field + ": " + why);
    }

    // j must already be known to be an object, because items() would also walk an array.
    void allowOnly(const json& j, const std::string& path,
                   std::initializer_list<std::string_view> fields) const {
        for (const auto& [k, v] : j.items()) {
            if (std::find(fields.begin(), fields.end(), k) == fields.end())
                fail(join(path, k), "unknown field");
        }
    }

    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    const json& object(const json& j, const std::string& path) const {
        if (!j.is_object()) fail(path, "must be an object");
        return j;
    }

    // Names must not be empty; this covers states, parameters, poses and event methods alike.
    std::string name(const json& j, const std::string& path) const {
        if (!j.is_string() || j.get<std::string>().empty()) fail(path, "must be a non-empty string");
        return j.get<std::string>();
    }

    float number(const json& j, const std::string& path) const {
        // The type is tested first, because get<double>() throws the JSON library's own exception
        // on a string or an object.
        if (!j.is_number() || !std::isfinite(j.get<double>())) fail(path, "must be a number");
        return j.get<float>();
    }

    bool boolean(const json& j, const std::string& path) const {
        if (!j.is_boolean()) fail(path, "must be true or false");
        return j.get<bool>();
    }

    void parse(const json& root) {
        object(root, "(top level)");
        allowOnly(root, "", {"bools", "triggers", "initial", "states", "transitions"});
        // Order matters from here on: the initial state and the transitions refer to parameters
        // and states by name, so both lists must be complete before they are read. This lets the
        // file give its fields in any order.
        parameters(root, "bools", AnimParamKind::Bool);
        parameters(root, "triggers", AnimParamKind::Trigger);
        states(root);
        // Optional; without it the definition keeps index 0, the first state in the file.
        if (auto it = root.find("initial"); it != root.end()) {
            auto s = def_.findState(name(*it, "initial"));
            if (!s) fail("initial", "no state \"" + it->get<std::string>() + "\"");
            def_.initialState = *s;
        }
        if (auto it = root.find("transitions"); it != root.end()) {
            if (!it->is_array()) fail("transitions", "must be an array");
            for (size_t i = 0; i < it->size(); ++i)
                transition((*it)[i], "transitions[" + std::to_string(i) + "]");
        }
    }

private:
    void parameters(const json& root, const char* key, AnimParamKind kind) {
        auto it = root.find(key);
        if (it == root.end()) return;
        if (!it->is_array()) fail(key, "must be an array of names");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string path = std::string(key) + "[" + std::to_string(i) + "]";
            std::string n = name((*it)[i], path);
            // Bools and triggers go into the same list, so a name used in both arrays is rejected
            // here too.
            if (def_.findParameter(n)) fail(path, "parameter \"" + n + "\" is declared twice");
            def_.addParameter({n, kind});
        }
    }

    void states(const json& root) {
        auto it = root.find("states");
        if (it == root.end()) fail("states", "missing");
        // At least one state is required, because a controller reads its initial state's clip as
        // soon as it is built.
        if (!it->is_array() || it->empty()) fail("states", "must be a non-empty array");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string path = "states[" + std::to_string(i) + "]";
            const json& s = object((*it)[i], path);
            allowOnly(s, path, {"name", "clip"});
            // Checked before s["name"], since operator[] on a const object requires the key to
            // exist. The other required fields follow the same pattern.
            if (!s.contains("name")) fail(join(path, "name"), "missing");
            AnimStateDef state;
            state.name = name(s["name"], join(path, "name"));
            // A transition's "from" uses the same string as its wildcard, so a state with this
            // name could not be told apart from it.
            if (state.name == "*") fail(join(path, "name"), "\"*\" means any state; pick another name");
            if (def_.findState(state.name))
                fail(join(path, "name"), "state \"" + state.name + "\" is declared twice");
            // From here on messages show the name as well, such as states[2] ("run").clip.length.
            path += " (\"" + state.name + "\")";
            if (!s.contains("clip")) fail(join(path, "clip"), "missing");
            state.clip = clip(s["clip"], join(path, "clip"));
            def_.addState(std::move(state));
        }
    }

    AnimClipDef clip(const json& c, const std::string& path) {
        object(c, path);
        allowOnly(c, path, {"length", "loop", "pose", "poses", "events"});
        AnimClipDef clip;
        if (!c.contains("length")) fail(join(path, "length"), "missing");
        clip.length = number(c["length"], join(path, "length"));
        // The controller divides by the length and steps through loops by it, so 0 would break
        // both.
        if (clip.length <= 0.0f) fail(join(path, "length"), "must be more than 0 seconds");
        if (c.contains("loop")) clip.loop = boolean(c["loop"], join(path, "loop"));

        // The two are equal when both are given or when neither is, and either case is an error.
        if (c.contains("pose") == c.contains("poses"))
            fail(join(path, "pose"), "give either \"pose\" or \"poses\"");
        if (c.contains("pose")) {
            clip.pose = Pose::single(name(c["pose"], join(path, "pose")));
        } else {
            const std::string pp = join(path, "poses");
            const json& poses = object(c["poses"], pp);
            std::vector<PoseWeight> weights;
            float sum = 0.0f;
            for (const auto& [k, v] : poses.items()) {
                float w = number(v, join(pp, k));
                if (w < 0.0f) fail(join(pp, k), "weight must not be negative");
                weights.push_back({k, w});
                sum += w;
            }
            // Single weights may be 0, but not all of them: {"a": 0, "b": 2} passes and {"a": 0}
            // fails.
            if (sum <= 0.0f) fail(pp, "needs at least one weight above 0");
            clip.pose = Pose::weighted(std::move(weights));
        }

        if (auto it = c.find("events"); it != c.end()) {
            const std::string ep = join(path, "events");
            if (!it->is_array()) fail(ep, "must be an array");
            for (size_t i = 0; i < it->size(); ++i) {
                std::string e = ep + "[" + std::to_string(i) + "]";
                const json& ev = object((*it)[i], e);
                allowOnly(ev, e, {"time", "method"});
                if (!ev.contains("time")) fail(join(e, "time"), "missing");
                if (!ev.contains("method")) fail(join(e, "method"), "missing");
                AnimEventDef def{number(ev["time"], join(e, "time")),
                                 name(ev["method"], join(e, "method"))};
                // Both ends are allowed. An event at 0 fires on the first step of a pass and one
                // at the full length when the pass ends; a later one could never be reached.
                if (def.time < 0.0f || def.time > clip.length)
                    fail(join(e, "time"), "must lie within the clip (0 to " +
                                              std::to_string(clip.length) + " s)");
                clip.events.push_back(std::move(def));
            }
            // The controller fires events in list order, so they must be sorted by time. The
            // stable sort keeps events with equal times in file order.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimEventDef& a, const AnimEventDef& b) { return a.time < b.time; });
        }
        return clip;
    }

    // Resolves a state name to its index. It works for states declared later in the file too,
    // because all of them were read before the first transition.
    int stateRef(const json& j, const std::string& path) const {
        std::string n = name(j, path);
        auto s = def_.findState(n);
        if (!s) fail(path, "no state \"" + n + "\"");
        return *s;
    }

    void transition(const json& t, const std::string& path) {
        object(t, path);
        allowOnly(t, path, {"from", "to", "when", "trigger", "atEnd", "blend", "allowSelf"});
        AnimTransitionDef tr;
        if (!t.contains("from")) fail(join(path, "from"), "missing (a state or \"*\")");
        if (!t.contains("to")) fail(join(path, "to"), "missing");
        // For "*" the source stays empty, which the controller takes as any state.
        if (!(t["from"].is_string() && t["from"] == "*")) tr.from = stateRef(t["from"], join(path, "from"));
        tr.to = stateRef(t["to"], join(path, "to"));

        if (auto it = t.find("when"); it != t.end()) {
            const std::string wp = join(path, "when");
            object(*it, wp);
            // Each entry becomes one condition, and the controller requires all of them to hold.
            // An empty object adds none and so never blocks the transition.
            for (const auto& [k, v] : it->items()) {
                auto p = def_.findParameter(k);
                if (!p) fail(join(wp, k), "no parameter \"" + k + "\"");
                // Triggers are kept out of the conditions because a condition only compares a
                // value, while taking a transition also clears its trigger.
                if (def_.parameters[static_cast<size_t>(*p)].kind != AnimParamKind::Bool)
                    fail(join(wp, k), "is a trigger; name it in \"trigger\"");
                tr.conditions.push_back({*p, boolean(v, join(wp, k))});
            }
        }
        // A transition has at most one trigger. Without one, it depends only on its conditions and
        // atEnd.
        if (auto it = t.find("trigger"); it != t.end()) {
            const std::string tp = join(path, "trigger");
            std::string n = name(*it, tp);
            auto p = def_.findParameter(n);
            if (!p) fail(tp, "no parameter \"" + n + "\"");
            if (def_.parameters[static_cast<size_t>(*p)].kind != AnimParamKind::Trigger)
                fail(tp, "\"" + n + "\" is a bool; test it in \"when\"");
            tr.trigger = *p;
        }
        if (t.contains("atEnd")) tr.atEnd = boolean(t["atEnd"], join(path, "atEnd"));
        if (t.contains("blend")) {
            tr.blend = number(t["blend"], join(path, "blend"));
            // 0 is allowed and means an immediate switch with no blend.
            if (tr.blend < 0.0f) fail(join(path, "blend"), "must not be negative");
        }
        if (t.contains("allowSelf")) tr.allowSelf = boolean(t["allowSelf"], join(path, "allowSelf"));
        // Appended in file order, which is also the order of priority: the controller takes the
        // first transition that fits.
        def_.transitions.push_back(std::move(tr));
    }

    AnimControllerDef& def_;
};

}  // namespace

std::shared_ptr<const AnimControllerDef> AnimControllerLoader::load(const std::filesystem::path& file) {
    // The temporary source lives until the whole call has returned, which is long enough because
    // the text is read inside it.
    return load(PlainFileSource(), file);
}

std::shared_ptr<const AnimControllerDef> AnimControllerLoader::load(const FileSource& files,
                                                                    const std::filesystem::path& file) {
    const std::optional<std::string> text = files.read(file);
    // An empty optional means the file could not be read. An empty file takes the other path and
    // fails in parse as invalid JSON.
    if (!text) throw AnimLoadError("anim controller " + file.string() + ": cannot open the file");
    return parse(*text, file.string());
}

std::shared_ptr<const AnimControllerDef> AnimControllerLoader::parse(std::string_view text,
                                                                     std::string fileName) {
    auto def = std::make_shared<AnimControllerDef>();
    // Set before anything can fail, because the messages below and those of Parser include it.
    def->fileName = std::move(fileName);
    json root;
    // Library exceptions are turned into AnimLoadError, so callers have one type to catch.
    // parse_error derives from json::exception and must be caught first, or the general handler
    // would take it.
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw AnimLoadError("anim controller " + def->fileName + ": not valid JSON: " + e.what());
    } catch (const json::exception& e) {
        // A number such as 1e400 is "out_of_range", not a parse error.
        throw AnimLoadError("anim controller " + def->fileName + ": unreadable JSON: " + e.what());
    }
    // Fills the definition in place. If it throws, the half-filled definition is released and the
    // caller gets nothing; once returned, it can only be read through the const pointer.
    Parser(*def).parse(root);
    return def;
}

}  // namespace ws
