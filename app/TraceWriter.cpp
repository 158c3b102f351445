/*
 * Appends a JSON object to a file after each physics step, looking up the traced type names afresh
 * every time. A type that is unknown or has no live component just has no key in that line, so
 * readers must allow for missing entries.
 */
#include "app/TraceWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace ws {

TraceWriter::TraceWriter(const std::string& file, std::vector<std::string> types)
    : out_(file, std::ios::trunc), types_(std::move(types)) {}

void TraceWriter::physicsStep(Engine& engine, float) {
    nlohmann::json line;
    // `t` is the frame's clock, shared by the frame's steps; speeds come from the step's own.
    line["t"] = engine.time().unscaledTime();
    line["step"] = engine.time().stepCount();
    line["stepTime"] = engine.time().stepTime();
    line["scale"] = engine.time().timeScale();
    for (const std::string& typeName : types_) {
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) continue;
        for (Component* c : engine.liveComponents()) {
            if (!c || c->type() != type) continue;
            nlohmann::json entry;
            const Transform& t = c->transform();
            Vec3 p = t.position(), e = t.eulerAngles();
            entry["position"] = {p.x, p.y, p.z};
            entry["euler"] = {e.x, e.y, e.z};
            for (const FieldInfo& f : type->fields()) {
                if (!f.trace) continue;
                // A trace function may return no value; the field is then left out.
                if (auto v = f.trace(*c)) entry[f.name] = *v;
            }
            line[typeName] = std::move(entry);
            // Only the first live component of a type is written, as the type name is the key.
            break;
        }
    }
    out_ << line.dump() << '\n';
}

}  // namespace ws
