#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace ws::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour when it has none) filling its rectangle, or the
// part of it that the fill amount shows.
class Image : public Graphic {
public:
    std::string sprite;  // a generated sprite's name; empty draws plain colour
    // A PNG file drawn in place of the sprite (set by the game, not content); the
    // sprite stands in while it cannot be read.
    std::string picture;
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    bool sliced = false;        // keep the sprite's border unstretched

    // Always in [0, 1], whatever was set or loaded.
    float fillAmount() const;
    void setFillAmount(float amount);

    static void registerType(TypeRegistry& registry);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace ws::ui
