/*
 * Flattens the scene graph into a SceneView for drawing. walk visits the roots of both scenes
 * depth first, and visit carries each world matrix down to the children while it sorts enabled
 * components into the view's lists. Sun, sky and air are single slots guarded by flags shared
 * across the whole walk, so the first one found fills each. Cameras are only collected on the way,
 * and the current one is posed at the end.
 */
#include "engine/render/SceneWalker.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/GrassField.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleCloud.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"

namespace ws {

// When the hook returns true, its matrix stands as the full world matrix and the parent's is not
// applied. Children still build on it, since callers pass the result down.
Mat4 SceneWalker::worldOf(const Object& o, const Mat4& parentWorld) const {
    Mat4 w;
    if (hook_ && hook_(o, w)) return w;
    const Transform& t = o.transform();
    return parentWorld * math::trs(t.localPosition(), t.localRotation(), t.localScale());
}

// Climbs to the root first and then composes downward through worldOf, so the hook can replace any
// ancestor's matrix too. Unlike visit, it does not check whether objects are active.
Mat4 SceneWalker::interpolatedWorld(const Object& o) const {
    const Transform* parent = o.transform().parent();
    Mat4 parentWorld = parent ? interpolatedWorld(parent->object()) : Mat4(1.0f);
    return worldOf(o, parentWorld);
}

void SceneWalker::visit(Object& o, const Mat4& parentWorld, SceneView& view,
                        std::vector<std::pair<Camera*, Mat4>>& cameras, bool& haveSun, bool& haveSky,
                        bool& haveAir) const {
    // Returning here drops the whole subtree, so children of an inactive object need no check of
    // their own parents.
    if (!o.activeSelf() || o.destroying()) return;
    const Mat4 world = worldOf(o, parentWorld);
    if (o.tag() == "Player") view.shadowCasters.push_back(Vec3(world[3]));
    for (const auto& c : o.components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(comp)) {
            if (r->visible()) view.renderers.push_back({r, world});
        } else if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(comp)) {
            if (sk->visible()) view.skinned.push_back({sk, world});
        } else if (auto* pc = dynamic_cast<ParticleCloud*>(comp)) {
            if (pc->visible()) view.particles.push_back(pc);
        } else if (auto* g = dynamic_cast<GrassField*>(comp)) {
            view.grass.push_back({g, world});
        } else if (auto* t = dynamic_cast<Terrain*>(comp)) {
            view.terrains.push_back({t, Vec3(world[3])});
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            cameras.emplace_back(cam, world);
        } else if (auto* l = dynamic_cast<Light*>(comp); l && !haveSun) {
            haveSun = true;
            // With w = 0 the translation drops out and only the object's +z axis remains. If scale
            // has squashed that axis to nothing, the view keeps its default sun direction, since
            // normalising would divide by zero.
            Vec3 forward = Vec3(world * Vec4(0, 0, 1, 0));
            if (glm::dot(forward, forward) > 1e-12f) view.sun.direction = glm::normalize(forward);
            view.sun.color = Vec3(l->color());
            view.sun.intensity = l->intensity();
        } else if (auto* s = dynamic_cast<Skybox*>(comp); s && !haveSky) {
            haveSky = true;
            view.sky.texture = s->material().texture;
            view.sky.tint = s->material().color;
            view.sky.rotation = s->rotation();
            view.sky.topColor = Vec3(s->topColor());
            view.sky.horizonColor = Vec3(s->horizonColor());
            view.sky.groundColor = Vec3(s->groundColor());
            view.sky.clouds = s->clouds();
            view.sky.cloudColor = Vec3(s->cloudColor());
            view.sky.cloudShade = Vec3(s->cloudShade());
            view.sky.enabled = s->material().enabled;
        } else if (auto* a = dynamic_cast<RenderSettings*>(comp); a && !haveAir) {
            haveAir = true;
            view.ambient = Vec3(a->ambient());
            view.fog.enabled = a->fog();
            view.fog.color = Vec3(a->fogColor());
            view.fog.start = a->fogStart();
            view.fog.density = a->fogDensity();
            view.fog.heightDensity = a->heightFog();
            view.fog.base = a->fogBase();
            view.fog.slope = a->fogSlope();
            view.fog.falloff = a->fogFalloff();
        }
    }
    for (Transform* child : o.transform().children()) visit(child->object(), world, view, cameras, haveSun, haveSky, haveAir);
}

SceneView SceneWalker::walk(Engine& engine) const {
    SceneView view;
    std::vector<std::pair<Camera*, Mat4>> cameras;
    bool haveSun = false, haveSky = false, haveAir = false;
    // The active scene goes first, so its sun, sky and air win over those of the persistent scene.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (Object* root : scene->roots()) visit(*root, Mat4(1.0f), view, cameras, haveSun, haveSky, haveAir);

    view.camera = Camera::current(engine);
    if (view.camera) {
        // Only cameras reached by the walk are listed. If the current one was not, cameraDesc and
        // clearSky keep their defaults.
        for (const auto& [cam, world] : cameras) {
            if (cam != view.camera) continue;
            // The pose without scale: normalised axes of the drawn matrix (a camera squashed
            // to nothing keeps its own rotation).
            Vec3 x(world[0]), y(world[1]), z(world[2]);
            Quat rotation = cam->transform().rotation();
            // The limit is on squared length, so an axis shorter than about 1e-6 counts as
            // squashed.
            if (glm::dot(x, x) > 1e-12f && glm::dot(y, y) > 1e-12f && glm::dot(z, z) > 1e-12f)
                rotation = glm::normalize(glm::quat_cast(glm::mat3(glm::normalize(x), glm::normalize(y), glm::normalize(z))));
            // Shake is turned into the camera's own axes before it is added, and tilt is
            // multiplied on the right so that it also acts in those axes.
            const Vec3 drawnAt = Vec3(world[3]) + rotation * cam->drawnShake;
            view.cameraDesc = cam->describe(drawnAt, rotation * cam->drawnTilt);
            view.cameraDesc.fieldOfView += cam->drawnFovOffset;
            view.clearSky = cam->clearSky();
        }
    }
    // Must follow the walk, which may have switched the sky on from a Skybox; the camera has the
    // last word.
    if (!view.clearSky) view.sky.enabled = false;
    return view;
}

}  // namespace ws
