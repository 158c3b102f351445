/*
 * Turns JSON values into typed field values, and later runs the method bindings read this way.
 * Each helper checks the kind of the JSON first and reports a mismatch through ctx.fail, which
 * never returns, so the lines after a check rely on it having passed. A binding names an object
 * that may not exist yet while its file is read, so the loader leaves a fix-up with resolveLater.
 * That fix-up stores the target which invoke uses during the game.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace ws {
namespace codec {

// The order matters: is_number is also true for integers, so the integer test has to come first.
const char* jsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

float number(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail(std::string("expected a number, got ") + jsonTypeName(j));
    const double d = j.get<double>();
    // Past the float range the value would turn infinite on the way in.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        ctx.fail("the number " + j.dump() + " is out of range");
    }
    return static_cast<float>(d);
}

// A float is refused even when whole, such as 8.0. The JSON library holds parsed non-negative
// integers as unsigned, hence the two comparisons: 2^64 - 1 read as signed would become -1 and
// pass as an int.
int integer(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.fail(std::string("expected an integer, got ") + jsonTypeName(j));
    // Read at full width first, so 2^32 + 8 is refused instead of wrapping to 8.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) ctx.fail("the integer " + j.dump() + " is out of range");
    return static_cast<int>(j.get<std::int64_t>());
}

// Recurses into arrays, so a list of vectors is checked down to its single numbers. Strings, nulls
// and other kinds pass without a word, as the kind is the codec's concern.
void checkRange(const nlohmann::json& j, const FieldRange& range, LoadContext& ctx) {
    if (j.is_number()) {
        const double d = j.get<double>();
        if (!range.contains(d)) ctx.fail("the value " + j.dump() + " is out of range: it " + range.describe());
        return;
    }
    if (j.is_array()) {
        for (const auto& e : j) checkRange(e, range, ctx);
    }
}

// The length must match exactly. `size` may be at most 4, and components past it stay 0, which
// callers rely on when they cut the result down or set w themselves.
Vec4 vector(const nlohmann::json& j, int size, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != size) {
        ctx.fail("expected an array of " + std::to_string(size) + " numbers, got " + jsonTypeName(j));
    }
    Vec4 v(0.0f);
    for (int i = 0; i < size; ++i) v[i] = number(j[static_cast<size_t>(i)], ctx);
    return v;
}

Color color(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Hex digits are checked up front because strtol would stop quietly at a bad character or
        // accept a sign.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Reads two digits from position `at`: "#ff8000" gives 255, 128 and 0, so 1.0, about
            // 0.502 and 0.0, with alpha 1 as there is no fourth pair.
            auto byte = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    if (j.is_array() && j.size() == 3) {
        Vec4 v = vector(j, 3, ctx);
        v.w = 1.0f;
        return v;
    }
    return vector(j, 4, ctx);
}

// Whole numbers are tested before numbers in general, so 2 becomes an int argument and 2.0 a float
// one. Null means no argument.
MethodArg methodArg(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return integer(j, ctx);
    if (j.is_number()) return number(j, ctx);
    ctx.fail(std::string("a method argument must be an int, a float or a bool, got ") + jsonTypeName(j));
    return std::monostate{};
}

// Splits at the last '#', so "A#1#Door" gives "A#1" and "Door". Without a '#' the type is empty,
// which callers take as "no type named".
std::pair<std::string, std::string> splitComponentPath(const std::string& text) {
    size_t hash = text.rfind('#');
    if (hash == std::string::npos) return {text, ""};
    return {text.substr(0, hash), text.substr(hash + 1)};
}

// Returns the first component, in the object's order, whose type passes isA for the named one. An
// unregistered name and a missing component both give null, and the caller reports the error.
Component* findComponentByTypeName(Object& o, const std::string& typeName) {
    const TypeInfo* want = TypeRegistry::instance().find(typeName);
    if (!want) return nullptr;
    for (const auto& c : o.components()) {
        if (c->type() && c->type()->isA(*want)) return c.get();
    }
    return nullptr;
}

}  // namespace codec

// Starts from an empty binding, so nothing from an earlier value survives when optional keys are
// left out.
void FieldCodec<MethodBinding>::load(const nlohmann::json& j, MethodBinding& v, LoadContext& ctx) {
    v = MethodBinding{};
    if (!j.is_object()) ctx.fail(std::string("expected a binding {\"target\", \"method\"}, got ") + codec::jsonTypeName(j));
    // Unknown keys are refused so that a misspelt optional key, such as "args", is reported
    // instead of being ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "component" && k != "method" && k != "arg") {
            ctx.fail("unknown key '" + k + "' in a method binding");
        }
    }
    auto m = j.find("method");
    if (m == j.end() || !m->is_string()) ctx.fail("a method binding needs a \"method\" string");
    v.method = m->get<std::string>();
    if (auto c = j.find("component"); c != j.end()) {
        if (!c->is_string()) ctx.fail("a binding's \"component\" must be a type name");
        v.component = c->get<std::string>();
    }
    if (auto a = j.find("arg"); a != j.end()) v.arg = codec::methodArg(*a, ctx);
    auto t = j.find("target");
    // Without a target the path is ".". A target that is not a string yields an empty path here
    // only until the next line refuses it.
    std::string path = (t == j.end()) ? std::string(".") : (t->is_string() ? t->get<std::string>() : std::string());
    if (t != j.end() && !t->is_string()) ctx.fail("a binding's \"target\" must be an object path");
    LoadContext* c = &ctx;
    std::string method = v.method, component = v.component;
    // Runs after this function has returned, so the strings are captured by value, while `v` and
    // the context must both still be alive and in place. Looking for the method here makes a wrong
    // name fail the load rather than the later call.
    ctx.resolveLater(path, [&v, c, method, component, path](Object& o) {
        v.target = Ref<Object>(&o);
        bool found = false;
        for (const auto& comp : o.components()) {
            if (!comp->type()) continue;
            // Compares the exact type name, unlike findComponentByTypeName; invoke applies the
            // same test, so both agree on what matches.
            if (!component.empty() && comp->type()->name() != component) continue;
            if (comp->type()->method(method)) found = true;
        }
        if (!found) c->fail("object '" + path + "' has no component with a method '" + method + "'");
    });
}

// Calls the method on every matching component, not just the first, and returns whether at least
// one was called.
bool MethodBinding::invoke() const {
    Object* o = target.get();
    if (!o) {
        Log::error("binding to '" + method + "': the target object is gone");
        return false;
    }
    bool called = false;
    // Copy: the call may add or remove components.
    std::vector<Component*> comps;
    for (const auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!c->type() || !c->type()->method(method)) continue;
        if (!component.empty() && c->type()->name() != component) continue;
        c->call(method, arg);
        called = true;
    }
    // Can happen even though loading found a match, since the object's components may have changed
    // since.
    if (!called) {
        // Prepending a literal to a temporary string trips GCC 12's false -Wrestrict at -O3.
        const std::string path = o->path();
        Log::error("'" + path + "' has no component with a method '" + method + "'");
    }
    return called;
}

}  // namespace ws
