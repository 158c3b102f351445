#pragma once
// How the UI's own kinds of field are read from content.
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ws {

// "none", "horizontal", "vertical" or "radial360".
template <>
struct FieldCodec<ui::FillMethod> {
    static void load(const nlohmann::json& j, ui::FillMethod& v, LoadContext& ctx);
};

// "left", "center" or "right".
template <>
struct FieldCodec<ui::TextAlign> {
    static void load(const nlohmann::json& j, ui::TextAlign& v, LoadContext& ctx);
};

// "top", "middle" or "bottom".
template <>
struct FieldCodec<ui::TextVerticalAlign> {
    static void load(const nlohmann::json& j, ui::TextVerticalAlign& v, LoadContext& ctx);
};

// [x, y]: written into the owning object's local position.
template <>
struct FieldCodec<ui::AnchoredPositionField> {
    static void load(const nlohmann::json& j, ui::AnchoredPositionField& v, LoadContext& ctx);
};

}  // namespace ws
