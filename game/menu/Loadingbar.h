#pragma once
#include "engine/core/Component.h"

namespace ws {

class TypeRegistry;

// The boot screen's loading bar, on an image with a horizontal fill: it fills from
// From to To over Seconds of game time, so the splash shows the first half and the
// loader, a second later, the rest.
class Loadingbar : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    float From = 0.0f;
    float To = 1.0f;
    float Seconds = 1.0f;

    void onStart() override { show(); }
    void onUpdate() override;

private:
    void show();
    float elapsed = 0.0f;
};

}  // namespace ws
