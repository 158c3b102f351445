#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class Object;
class TypeRegistry;

// On the course: the next ring to fly through (the nearest one still ahead of the player
// along the course, which runs towards +z) pulses, growing and brightening in a loop, so
// the course reads first. Only the ring's picture pulses (its "Glow" child): the ring's
// trigger keeps its size. A ring without a "Glow" child pulses its colour only.
class Nextringpulse : public Component {
public:
    // Its fields for content (in its .cpp).
    static void registerType(TypeRegistry& registry);
    float Pulsescale = 1.18f;    // the picture's size at the top of a pulse
    float Pulseseconds = 0.45f;  // one way, grow or shrink
    Color Pulsecolor{1.0f, 0.96f, 0.55f, 1.0f};

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    // The ring pulsing now; null when none is left.
    Object* pulsing() const;

private:
    struct Ring {
        Ref<Object> ring;
        Ref<Object> glow;
        Vec3 scale{1.0f};
        Color color{1.0f};
    };
    void collect();
    void stopPulse();
    void startPulse(size_t index);

    std::vector<Ring> rings_;  // by their place along the course
    Ref<Object> player_;
    size_t current_ = SIZE_MAX;
    bool collected_ = false;
};

}  // namespace ws
