/*
 * Reads the UI's enum fields and the anchored position from JSON. The enum loaders each hold a
 * table of names and share one lookup, which reports bad input through the load context. The
 * position loader stores nothing in its field and writes to the owner's transform instead.
 */
#include "engine/ui/UiFieldCodecs.h"

#include <string>
#include <utility>

namespace ws {

namespace {

// The table's length is deduced from the array, so a new entry is at once accepted and listed in
// the error text. Matching is exact, including case: "Left" is refused where "left" is expected.
template <class E, size_t N>
E pick(const nlohmann::json& j, const std::pair<const char*, E> (&names)[N], LoadContext& ctx) {
    std::string choices;
    for (size_t i = 0; i < N; ++i) choices += std::string(i ? ", " : "") + "\"" + names[i].first + "\"";
    // This has to come before get_ref, which would otherwise throw the JSON library's own type
    // error without listing the choices.
    if (!j.is_string()) ctx.fail("expected one of " + choices + ", got " + codec::jsonTypeName(j));
    const std::string& s = j.get_ref<const std::string&>();
    for (const auto& [name, value] : names) {
        if (s == name) return value;
    }
    ctx.fail("unknown value \"" + s + "\"; expected one of " + choices);
    return names[0].second;  // not reached: fail throws
}

}  // namespace

void FieldCodec<ui::FillMethod>::load(const nlohmann::json& j, ui::FillMethod& v, LoadContext& ctx) {
    static const std::pair<const char*, ui::FillMethod> names[] = {{"none", ui::FillMethod::None},
                                                                   {"horizontal", ui::FillMethod::Horizontal},
                                                                   {"vertical", ui::FillMethod::Vertical},
                                                                   {"radial360", ui::FillMethod::Radial360}};
    // The assignment happens only once a name has matched, so a failed load leaves the field's
    // previous value.
    v = pick(j, names, ctx);
}

void FieldCodec<ui::TextAlign>::load(const nlohmann::json& j, ui::TextAlign& v, LoadContext& ctx) {
    static const std::pair<const char*, ui::TextAlign> names[] = {
        {"left", ui::TextAlign::Left}, {"center", ui::TextAlign::Center}, {"right", ui::TextAlign::Right}};
    v = pick(j, names, ctx);
}

void FieldCodec<ui::TextVerticalAlign>::load(const nlohmann::json& j, ui::TextVerticalAlign& v, LoadContext& ctx) {
    static const std::pair<const char*, ui::TextVerticalAlign> names[] = {{"top", ui::TextVerticalAlign::Top},
                                                                          {"middle", ui::TextVerticalAlign::Middle},
                                                                          {"bottom", ui::TextVerticalAlign::Bottom}};
    v = pick(j, names, ctx);
}

void FieldCodec<ui::AnchoredPositionField>::load(const nlohmann::json& j, ui::AnchoredPositionField& v,
                                                 LoadContext& ctx) {
    Vec2 p(codec::vector(j, 2, ctx));
    // Loading [10, 20] sets local x to 10 and y to 20 and keeps z. The owner must be set, as
    // RectTransform does when it initialises the field.
    v.owner->setAnchoredPosition(p);
}

}  // namespace ws
