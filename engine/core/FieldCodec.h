/*
 * Chooses at compile time, by the type of a field, how JSON is read into it. Plain values are
 * checked and stored at once, mostly through the helpers in `codec`. References to objects and
 * components are emptied first and filled by a fix-up once the file's objects exist, so such a
 * field must keep its address until then. A list runs the codec of its element type on each entry,
 * which lets lists nest.
 */
#pragma once
// How each kind of field is read from content. Included by TypeRegistry.h.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Object.h"
#include "engine/core/FieldRange.h"
#include "engine/core/Ref.h"

namespace ws {

// Declared but not defined, so a field of a type without a specialisation fails to compile instead
// of being skipped.
template <class M>
struct FieldCodec;  // load(json, M&, LoadContext&) and, for traced kinds, trace(const M&)

// A forward declaration is enough here, because a shared_ptr may be named and passed around with
// an incomplete type.
class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;

namespace codec {
const char* jsonTypeName(const nlohmann::json& j);
// A finite number within the float range.
float number(const nlohmann::json& j, LoadContext& ctx);
// An integer within the int range.
int integer(const nlohmann::json& j, LoadContext& ctx);
// Fails unless every number in `j` (a number, or an array of them) lies in `range`.
void checkRange(const nlohmann::json& j, const FieldRange& range, LoadContext& ctx);
// Exactly `size` numbers, at most 4; the unused components are 0.
Vec4 vector(const nlohmann::json& j, int size, LoadContext& ctx);
Color color(const nlohmann::json& j, LoadContext& ctx);
// An int, a float, a bool, or null for no argument.
MethodArg methodArg(const nlohmann::json& j, LoadContext& ctx);
// Component references are "path" or "path#Type"; this splits them.
std::pair<std::string, std::string> splitComponentPath(const std::string& text);
Component* findComponentByTypeName(Object& o, const std::string& typeName);
}  // namespace codec

// Strict about the kind: 0, 1 and "true" are all refused.
template <>
struct FieldCodec<bool> {
    static void load(const nlohmann::json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail(std::string("expected true or false, got ") + codec::jsonTypeName(j));
        v = j.get<bool>();
    }
    static std::optional<nlohmann::json> trace(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
    static void load(const nlohmann::json& j, int& v, LoadContext& ctx) { v = codec::integer(j, ctx); }
    static std::optional<nlohmann::json> trace(const int& v) { return v; }
};

// Takes whole numbers as well, so 3 and 3.0 both load, whereas an int field refuses 3.0.
template <>
struct FieldCodec<float> {
    static void load(const nlohmann::json& j, float& v, LoadContext& ctx) { v = codec::number(j, ctx); }
    static std::optional<nlohmann::json> trace(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void load(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail(std::string("expected a string, got ") + codec::jsonTypeName(j));
        v = j.get<std::string>();
    }
    static std::optional<nlohmann::json> trace(const std::string& v) { return v; }
};

// The helper returns a Vec4; the conversion keeps x and y and drops the two zeros.
template <>
struct FieldCodec<Vec2> {
    static void load(const nlohmann::json& j, Vec2& v, LoadContext& ctx) { v = Vec2(codec::vector(j, 2, ctx)); }
};

template <>
struct FieldCodec<Vec3> {
    static void load(const nlohmann::json& j, Vec3& v, LoadContext& ctx) { v = Vec3(codec::vector(j, 3, ctx)); }
    // Gives the same three-number array that load reads.
    static std::optional<nlohmann::json> trace(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

// Four numbers, or a colour: [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Vec4> {
    static void load(const nlohmann::json& j, Vec4& v, LoadContext& ctx) { v = codec::color(j, ctx); }
};

// Null leaves the reference empty. A path leaves it empty too until the fix-up runs, so it must
// not be used while the file is still being read.
template <>
struct FieldCodec<Ref<Object>> {
    static void load(const nlohmann::json& j, Ref<Object>& v, LoadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) ctx.fail(std::string("expected an object path, got ") + codec::jsonTypeName(j));
        ctx.resolveLater(j.get<std::string>(), [&v](Object& o) { v = Ref<Object>(&o); });
    }
};

// Covers Ref of any class derived from Component. T must be a complete type where this is used, as
// is_base_of cannot judge a class that is only declared.
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void load(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) ctx.fail(std::string("expected an object path, got ") + codec::jsonTypeName(j));
        // Named copies, not a structured binding: clang 14 and older NDKs cannot capture those.
        const auto split = codec::splitComponentPath(j.get<std::string>());
        const std::string path = split.first;
        const std::string typeName = split.second;
        // The fix-up can fail long after this call returns, so it keeps a pointer to the context,
        // which has to outlive it.
        LoadContext* c = &ctx;
        // With "Door#Hinge" the component is looked up by type name and then cast to T, so a named
        // type that is not a T ends in the same error as a missing one. With "Door" alone,
        // getComponent picks by T.
        ctx.resolveLater(path, [&v, c, typeName = typeName, path = path](Object& o) {
            T* found = nullptr;
            if (!typeName.empty()) {
                found = dynamic_cast<T*>(codec::findComponentByTypeName(o, typeName));
            } else {
                found = o.getComponent<T>();
            }
            if (!found) c->fail("object '" + path + "' has no component of the field's type" +
                                (typeName.empty() ? std::string() : " '" + typeName + "'"));
            v = Ref<T>(found);
        });
    }
};

// Needs no fix-up: the prefab is named, not reached by a path among the file's objects, so it is
// fetched during the read and a bad one fails there.
template <>
struct FieldCodec<PrefabRef> {
    static void load(const nlohmann::json& j, PrefabRef& v, LoadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) ctx.fail(std::string("expected a prefab name, got ") + codec::jsonTypeName(j));
        v = ctx.referencePrefab(j.get<std::string>());
    }
};

template <>
struct FieldCodec<MethodBinding> {
    static void load(const nlohmann::json& j, MethodBinding& v, LoadContext& ctx);
};

// Earlier contents are replaced, not added to. Until the fix-ups have run the list must not be
// resized, since they hold references to its elements. Elements are passed by reference, which
// rules out a list of bool.
template <class M>
struct FieldCodec<std::vector<M>> {
    static void load(const nlohmann::json& j, std::vector<M>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail(std::string("expected an array, got ") + codec::jsonTypeName(j));
        v.clear();
        v.resize(j.size());  // sized once, so deferred reference fix-ups keep valid addresses
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<M>::load(j[i], v[i], ctx);
    }
};

}  // namespace ws
