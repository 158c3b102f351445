/*
 * Keeps an image's fill amount within its range and registers the fields that content can set.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiFieldCodecs.h"

namespace ws::ui {

namespace {
// NaN reads as empty rather than leaking into the renderer.
float clampFill(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }
}  // namespace

// Loading writes the field directly, past the setter, so the value is clamped on reading too: a
// loaded 1.5 reads as 1.
float Image::fillAmount() const { return clampFill(fillAmount_); }

void Image::setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

void Image::registerType(TypeRegistry& registry) {
    registry.add<Image>("Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("sliced", &Image::sliced);
}

}  // namespace ws::ui
