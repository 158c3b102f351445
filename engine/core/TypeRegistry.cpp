/*
 * Describes component types and finds them by name or by C++ type. Registration stores one
 * description and indexes it both ways; later a component is created from it, stamped with its
 * type, and its fields, methods and checks are looked up there. Descriptions are held by
 * unique_ptr, so pointers to them stay valid as the list grows.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"

namespace ws {

std::unique_ptr<Component> TypeInfo::create() const {
    // Types that are abstract or lack a default constructor are registered without a factory and
    // give null here.
    if (!factory_) return nullptr;
    auto c = factory_();
    c->type_ = this;
    return c;
}

// The result points into the vector, so adding a field later can invalidate it.
const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const auto& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view name) const {
    for (const auto& m : methods_) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

std::pair<std::string, std::string> TypeInfo::problem(const Component& c) const {
    for (const auto& check : checks_) {
        // Checks run in the order they were added and stop at the first that reports a problem.
        if (std::string p = check.problem(c); !p.empty()) return {check.field, p};
    }
    return {};
}

bool TypeInfo::isA(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const TypeInfo* b : bases_) {
        if (b->isA(other)) return true;
    }
    return false;
}

void TypeInfo::addField(FieldInfo f) {
    for (auto& existing : fields_) {
        if (existing.name == f.name) {
            existing = std::move(f);  // a derived type's own field replaces its base's
            // Remembers the replaced slot, which need not be the last one, so that a range set
            // next lands on this field.
            lastField_ = static_cast<size_t>(&existing - fields_.data());
            return;
        }
    }
    fields_.push_back(std::move(f));
    lastField_ = fields_.size() - 1;
}

void TypeInfo::addMethod(MethodInfo m) {
    for (auto& existing : methods_) {
        if (existing.name == m.name) {
            existing = std::move(m);
            return;
        }
    }
    methods_.push_back(std::move(m));
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::addType(std::string name, std::type_index type,
                                std::function<std::unique_ptr<Component>()> factory) {
    // A C++ type registered again gets its first description back; the new name and factory are
    // ignored.
    if (auto it = byType_.find(type); it != byType_.end()) return *it->second;
    if (byName_.count(name)) Log::warning("component type name '" + name + "' registered twice");
    types_.push_back(std::make_unique<TypeInfo>(name, type, std::move(factory)));
    TypeInfo* t = types_.back().get();
    // Does not overwrite: with a duplicate name, the lookup by name keeps giving the first type,
    // and the second is found only by its C++ type.
    byName_.emplace(std::move(name), t);
    byType_.emplace(type, t);
    return *t;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace ws
