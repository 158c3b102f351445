#pragma once
#include <string>
#include <string_view>

namespace ws {

class SettingsStore;

// Remembers in the settings for which GL driver and drawing code a first frame has once been
// drawn in full, its shader states compiled into the driver's own shader cache: the shader
// warm-up (see ShaderWarmUp) is for a first launch, and on later ones would only take a core
// from the start.
class ShaderWarmMark {
public:
    static constexpr const char* kKey = "shaders_compiled_for";

    // `glVersion` as the window reports it (driver and its version), `drawing` a stamp of the
    // drawing code (its shaders).
    ShaderWarmMark(SettingsStore& settings, std::string_view glVersion, std::string_view drawing);

    bool warmUpWanted() const;
    // A frame that drew the 3D world is done (once is enough).
    void firstFullFrameDrawn();

private:
    SettingsStore& settings_;
    std::string value_;
    bool marked_ = false;
};

}  // namespace ws
