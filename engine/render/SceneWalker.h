#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameDesc.h"

namespace ws {

class Camera;
class Engine;
class GrassField;
class MeshRenderer;
class Object;
class ParticleCloud;
class SkinnedMeshRenderer;
class Terrain;

// What the scene asks to be drawn this frame, found without any GL.
struct SceneView {
    struct Drawn {
        MeshRenderer* renderer;
        Mat4 world;
    };
    struct Ground {
        Terrain* terrain;
        Vec3 position;
    };
    Camera* camera = nullptr;  // null: nothing 3D to draw
    CameraDesc cameraDesc;
    bool clearSky = true;
    SunLight sun;
    Vec3 ambient{0.36f, 0.40f, 0.48f};
    FogDesc fog;
    SkyDesc sky;
    std::vector<Drawn> renderers;
    struct Skinned {
        SkinnedMeshRenderer* renderer;
        Mat4 world;
    };
    std::vector<Skinned> skinned;
    std::vector<ParticleCloud*> particles;  // in world space
    std::vector<Ground> terrains;
    struct Grass {
        GrassField* field;
        Mat4 world;
    };
    std::vector<Grass> grass;
    std::vector<Vec3> shadowCasters;  // objects tagged "Player": a soft shadow falls under each
};

// Walks the active and the surviving scene: every visible MeshRenderer with its
// world matrix, terrains, the drawing camera, the sun, the sky and the air.
// Inactive objects hide their whole subtree.
class SceneWalker {
public:
    // Gives the world matrix an object is drawn at when it differs from its
    // transform (a physics body blended between steps); children follow it.
    using InterpolatedWorld = std::function<bool(const Object& object, Mat4& world)>;
    void setInterpolatedWorld(InterpolatedWorld hook) { hook_ = std::move(hook); }

    // The world matrix `object` is drawn with, the hook applied along its parent chain.
    Mat4 interpolatedWorld(const Object& object) const;

    SceneView walk(Engine& engine) const;

private:
    void visit(Object& object, const Mat4& parentWorld, SceneView& view, std::vector<std::pair<Camera*, Mat4>>& cameras,
               bool& haveSun, bool& haveSky, bool& haveAir) const;
    Mat4 worldOf(const Object& object, const Mat4& parentWorld) const;

    InterpolatedWorld hook_;
};

}  // namespace ws
