/*
 * Reads materials from JSON onto materials that already exist. The list loader takes one object or
 * an array and passes each element to the single-material loader, which writes just the keys
 * present and leaves the rest as it was. Wrong shapes and unknown keys are reported through the
 * load context.
 */
#include "engine/render/MaterialCodec.h"

namespace ws {

namespace {

void namedNumbers(const nlohmann::json& j, const char* what, LoadContext& ctx,
                  const std::function<void(const std::string&, const nlohmann::json&)>& each) {
    if (!j.is_object()) ctx.fail(std::string("material ") + what + ": expected an object of names");
    for (auto it = j.begin(); it != j.end(); ++it) each(it.key(), *it);
}

}  // namespace

void FieldCodec<Material>::load(const nlohmann::json& j, Material& m, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail(std::string("expected a material object, got ") + codec::jsonTypeName(j));
    // nlohmann::json walks object keys in sorted order, not file order, so the later name wins on
    // overlap: with "emission" 0.5 and "floats" holding "_Emission" 1, the result is 1. In the
    // same way "textureOffsets" beats "textureOffset" for "_MainTex".
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = *it;
        if (key == "color") {
            m.color = codec::color(v, ctx);
        } else if (key == "texture") {
            FieldCodec<std::string>::load(v, m.texture, ctx);
        } else if (key == "textureScale") {
            m.textureScale = Vec2(codec::vector(v, 2, ctx));
        } else if (key == "textureOffset") {
            m.setTextureOffset("_MainTex", Vec2(codec::vector(v, 2, ctx)));
        } else if (key == "textureOffsets") {
            namedNumbers(v, "textureOffsets", ctx, [&](const std::string& name, const nlohmann::json& x) {
                m.setTextureOffset(name, Vec2(codec::vector(x, 2, ctx)));
            });
        } else if (key == "floats") {
            namedNumbers(v, "floats", ctx, [&](const std::string& name, const nlohmann::json& x) {
                m.setFloat(name, codec::number(x, ctx));
            });
        } else if (key == "emission") {
            m.setFloat("_Emission", codec::number(v, ctx));
        } else if (key == "enabled") {
            FieldCodec<bool>::load(v, m.enabled, ctx);
        } else {
            ctx.fail("unknown material key '" + key + "'");
        }
    }
}

void FieldCodec<MaterialList>::load(const nlohmann::json& j, MaterialList& list, LoadContext& ctx) {
    if (j.is_object()) {
        // Changes the first material and keeps the others. Indexing 0 relies on the list never
        // being empty, which is also why an empty array is refused below.
        FieldCodec<Material>::load(j, list.items[0], ctx);
        return;
    }
    if (!j.is_array() || j.empty())
        ctx.fail(std::string("expected a material object or a non-empty array of them, got ") + codec::jsonTypeName(j));
    // Resizing keeps what is there, so element i is laid over the old material i. A shorter array
    // drops the tail, a longer one starts from default materials.
    list.items.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<Material>::load(j[i], list.items[i], ctx);
}

}  // namespace ws
