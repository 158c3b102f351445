#pragma once
#include <memory>

namespace ws {

class ShaderProgram;
class ShadowBox;

// The sun's shadow map round the player: a depth texture drawn from the sun's side with
// only what stands near the player (the player, trees, rocks, pillars), read by the lit
// and ground shaders where the frame uses ShadowMode::Map. Small on purpose: software GL
// pays for every texel, so the box is tight and the casters few; receivers read one texel.
class SunShadow {
public:
    static constexpr int kTextureUnit = 1;
    // Declares shadowVertex(world) for vertex shaders: the varying the fragment reads.
    static const char* const kVertexGlsl;
    // Declares sunShadow() for fragment shaders: 1 lit, less in shadow.
    static const char* const kFragmentGlsl;

    // Null (and a log line) when the driver gives no depth texture target.
    static std::unique_ptr<SunShadow> create(bool gles);
    ~SunShadow();
    SunShadow(const SunShadow&) = delete;
    SunShadow& operator=(const SunShadow&) = delete;

    // Binds the map (resized to `size` texels a side) as the target, clears it and binds the
    // caster program for `box`; casters then draw instanced. end() leaves the map bound in
    // kTextureUnit for the receivers (unit 0 active again); the caller rebinds its own target.
    bool begin(const ShadowBox& box, int size);
    void end();

private:
    SunShadow() = default;
    void release();
    std::unique_ptr<ShaderProgram> casters_;
    int lightViewProjection_ = -1;
    unsigned framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    bool broken_ = false;
};

}  // namespace ws
