#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldRange.h"
#include "engine/core/MethodArg.h"

namespace ws {

class LoadContext;

struct FieldInfo {
    std::string name;
    // Empty for class-level values, which content cannot set.
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
    // Numbers, bools, strings and 3-vectors report their value for traces; others give nothing.
    std::function<std::optional<nlohmann::json>(const Component&)> trace;
    // Sane values of a numeric field; content outside them is refused.
    std::optional<FieldRange> range;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
};

// One per component type: its name, factory, content fields and methods callable by name.
class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory)
        : name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }
    std::unique_ptr<Component> create() const;
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    struct Check {
        std::string field;
        std::function<std::string(const Component&)> problem;
    };
    // The first broken rule of the component: its field and problem; an empty problem if none.
    std::pair<std::string, std::string> problem(const Component& c) const;
    // True if this type is `other` or registered as derived from it.
    bool isA(const TypeInfo& other) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    void addField(FieldInfo f);
    FieldInfo& lastField() { return fields_.at(lastField_); }
    void addMethod(MethodInfo m);

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    size_t lastField_ = 0;
    std::vector<MethodInfo> methods_;
    std::vector<Check> checks_;
    std::vector<const TypeInfo*> bases_;
};

template <class M>
struct FieldCodec;

template <class T>
class TypeBuilder {
public:
    // A builder for a type registered before adds nothing: registration runs again with
    // every engine made, and the first registration stands (checks would pile up).
    TypeBuilder(TypeInfo& info, bool fresh) : info_(info), fresh_(fresh) {}

    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        if (!fresh_) return *this;
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::load(j, static_cast<T&>(c).*member, ctx);
        };
        if constexpr (requires(const M& m) { FieldCodec<M>::trace(m); }) {
            f.trace = [member](const Component& c) -> std::optional<nlohmann::json> {
                return FieldCodec<M>::trace(static_cast<const T&>(c).*member);
            };
        }
        info_.addField(std::move(f));
        return *this;
    }

    // The sane values of the field added last: from `min` to `max`.
    TypeBuilder& range(double min, double max) {
        if (!fresh_) return *this;
        info_.lastField().range = FieldRange{min, max, false};
        return *this;
    }
    // Above 0 and at most `max`: sizes, lengths, masses.
    TypeBuilder& positive(double max) {
        if (!fresh_) return *this;
        info_.lastField().range = FieldRange{0, max, true};
        return *this;
    }

    // A class-level value, reported in traces under `name`; content cannot set it.
    template <class M>
    TypeBuilder& shared(std::string name, M* value) {
        if (!fresh_) return *this;
        FieldInfo f;
        f.name = std::move(name);
        f.trace = [value](const Component&) -> std::optional<nlohmann::json> {
            return FieldCodec<M>::trace(*value);
        };
        info_.addField(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)()) {
        if (!fresh_) return *this;
        info_.addMethod({std::move(name), ArgKind::None,
                         [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)(int)) {
        if (!fresh_) return *this;
        info_.addMethod({std::move(name), ArgKind::Int, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<int>(a));
                         }});
        return *this;
    }
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)(float)) {
        if (!fresh_) return *this;
        info_.addMethod({std::move(name), ArgKind::Float, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<float>(a));
                         }});
        return *this;
    }
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)(bool)) {
        if (!fresh_) return *this;
        info_.addMethod({std::move(name), ArgKind::Bool, [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(std::get<bool>(a));
                         }});
        return *this;
    }

    // A rule checked once content has set every field (between fields, or a file a field
    // names): `fn(const T&)` gives the problem with `field`, or an empty string.
    template <class F>
    TypeBuilder& check(std::string field, F fn) {
        if (!fresh_) return *this;
        info_.checks_.push_back(
            {std::move(field), [fn](const Component& c) -> std::string { return fn(static_cast<const T&>(c)); }});
        return *this;
    }

    // Takes over the fields and methods of a registered base type.
    template <class B>
    TypeBuilder& base();

private:
    TypeInfo& info_;
    bool fresh_;
};

// The class-level registry of component types, filled once at start-up by each
// module's registerXxxTypes function. Registering a name twice keeps the first.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    TypeBuilder<T> add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        std::function<std::unique_ptr<Component>()> factory;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            factory = [] { return std::make_unique<T>(); };
        }
        const bool fresh = !find(std::type_index(typeid(T)));
        return TypeBuilder<T>(addType(std::move(name), typeid(T), std::move(factory)), fresh);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* get() const { return find(typeid(T)); }
    std::vector<const TypeInfo*> all() const;

private:
    TypeInfo& addType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::base() {
    static_assert(std::is_base_of_v<B, T>);
    if (!fresh_) return *this;
    if (const TypeInfo* b = TypeRegistry::instance().get<B>()) {
        for (const auto& f : b->fields()) info_.addField(f);
        for (const auto& m : b->methods()) info_.addMethod(m);
        for (const auto& c : b->checks_) info_.checks_.push_back(c);
        info_.bases_.push_back(b);
    }
    return *this;
}

}  // namespace ws

#include "engine/core/FieldCodec.h"
