#pragma once
// GLSL bodies shared by desktop GL 3.3 core and OpenGL ES 3.0: no #version
// line here, ShaderProgram adds the right one.
namespace ws::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kLitPlainFragment;  // the same without a texture read
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;          // panorama
extern const char* const kSkyGradientFragment;  // colours only
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kOverlayRadialFragment;

}  // namespace ws::shaders
