#pragma once
#include "engine/core/Math.h"

namespace ws {

// A component with a colour that animations may change (mesh renderers, UI images, texts).
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(const Color& color) = 0;
};

// A component with a volume that animations may change (audio sources).
class VolumeControl {
public:
    virtual ~VolumeControl() = default;
    virtual float volumeLevel() const = 0;
    virtual void setVolumeLevel(float volume) = 0;
};

}  // namespace ws
