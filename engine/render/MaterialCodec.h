#pragma once
// Materials in scene content:
//   {"color": "#ffcc00", "texture": "stripes", "textureScale": [2, 1],
//    "textureOffset": [0, 0.5],              (the main texture, "_MainTex")
//    "textureOffsets": {"_DetailTex": [1, 0]},
//    "floats": {"_Rotation": 0}, "emission": 0.5, "enabled": true}
// Every key is optional; unknown keys are content errors. Keys change the
// material they land on, so a prefab override can set just a colour.
//
// A MaterialList takes one material object (the first material) or an array
// of them (the list, in order).
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"

namespace ws {

template <>
struct FieldCodec<Material> {
    static void load(const nlohmann::json& j, Material& m, LoadContext& ctx);
};

template <>
struct FieldCodec<MaterialList> {
    static void load(const nlohmann::json& j, MaterialList& list, LoadContext& ctx);
};

}  // namespace ws
