// The render components and the scene walker, headless: no window, no GL.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GrassField.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"

namespace ws {
namespace {

// A scratch content folder on disk that lives as long as the object. Tests write their scene files
// into it and the engine under test reads them back. The destructor deletes the whole folder, so
// nothing may use its path after the object is gone.
class ContentDir {
public:
    ContentDir() {
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps instances within one process apart. Process 4242 gets ws_render_scene_4242_0, then
        // ws_render_scene_4242_1, so a test never reads scenes left by another.
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("ws_render_scene_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir_ / "scenes");
    }
    ~ContentDir() { std::filesystem::remove_all(dir_); }
    void write(const std::string& relative, const std::string& text) const {
        // An ofstream does not create missing folders; it would just fail to open and write
        // nothing, so the parent path is made first.
        std::filesystem::create_directories((dir_ / relative).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a scene load reads it.
        std::ofstream(dir_ / relative) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// Google Test builds a new fixture for each test, so each one starts with an empty folder, its own
// engine and its own walker.
class RenderScene : public ::testing::Test {
protected:
    // Scene files name components by type, so the types must be registered before a test loads a
    // scene. The registry is reached through a static instance while the fixture is built anew for
    // each test, so registering has to bear being repeated.
    RenderScene() { registerRenderTypes(TypeRegistry::instance()); }
    // The position is local to the parent. A child made at (1, 0, 0) ends up wherever its parent's
    // place and scale put it.
    Object* make(const std::string& name, Vec3 position = Vec3(0), Object* parent = nullptr) {
        Object* o = engine.createObject(name, parent);
        o->transform().setLocalPosition(position);
        return o;
    }
    // Declared before the engine, which takes its path while being constructed. Destruction runs
    // in reverse, so the engine is gone before the folder is deleted.
    ContentDir content;
    Engine engine{EngineConfig{content.dir(), 1}};
    SceneWalker walker;
};

TEST_F(RenderScene, ContentFieldsLoadIntoComponents) {
    content.write("scenes/Test.json", R"({"objects": [
      {"name": "Ring", "components": [{"type": "MeshRenderer", "mesh": "torus",
         "material": {"color": "#ff0000", "texture": "stripes", "textureOffset": [0.5, 0],
                      "textureOffsets": {"_DetailTex": [0, 2]}, "floats": {"_Glow": 2}, "emission": 0.25}}]},
      {"name": "Panel", "components": [{"type": "MeshRenderer", "mesh": "plane",
         "materials": [{"color": [0, 1, 0]}, {"texture": "chevrons"}]}]},
      {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50,
         "nearClipPlane": 0.01, "farClipPlane": 5000, "depth": 2, "clearSky": false}]},
      {"name": "Sky", "components": [{"type": "Skybox", "material": {"texture": "sky_panorama",
         "floats": {"_Rotation": 45}}},
         {"type": "RenderSettings", "fog": false, "fogDensity": 0.002, "ambient": "#808080"}]},
      {"name": "Ground", "components": [{"type": "Terrain", "seed": 7, "resolution": 17, "size": 160,
         "heightScale": 20, "material": {"color": [0.9, 0.9, 0.9]}}]}
    ]})");
    // An assertion rather than an expectation: the lookups below dereference what they find, so a
    // failed load has to end the test here.
    ASSERT_TRUE(engine.loadSceneNow("Test"));
    auto* ring = engine.findObject("Ring")->getComponent<MeshRenderer>();
    EXPECT_EQ(ring->mesh(), "torus");
    // Six hex digits give no alpha, and it comes out as 1. The panel's three-number colour below
    // is filled up the same way.
    EXPECT_EQ(ring->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(ring->material().texture, "stripes");
    EXPECT_EQ(ring->textureOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(ring->textureOffset("_DetailTex"), Vec2(0, 2));
    EXPECT_FLOAT_EQ(ring->getFloat("_Glow"), 2);
    // The "emission" key has no getter of its own here; it is stored among the named floats as
    // _Emission, beside those listed under "floats".
    EXPECT_FLOAT_EQ(ring->getFloat("_Emission"), 0.25f);
    auto* panel = engine.findObject("Panel")->getComponent<MeshRenderer>();
    ASSERT_EQ(panel->materialCount(), 2);
    // Without an index, color() reads the first entry of the materials list.
    EXPECT_EQ(panel->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(panel->material(1).texture, "chevrons");
    auto* cam = engine.findObject("Eye")->getComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 50);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.01f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 5000);
    EXPECT_FALSE(cam->clearSky());
    EXPECT_FLOAT_EQ(engine.findObject("Sky")->getComponent<Skybox>()->rotation(), 45);
    EXPECT_FALSE(engine.findObject("Sky")->getComponent<RenderSettings>()->fog());
    Terrain* ground = engine.findObject("Ground")->getComponent<Terrain>();
    EXPECT_EQ(ground->heightfield().columns, 17);
    // Resolution counts samples, not cells: 17 samples have 16 gaps of 10 between them, which
    // gives the size of 160. Hence the tolerance on a product of floats.
    EXPECT_NEAR(ground->heightfield().sizeX(), 160, 1e-3f);
}

TEST_F(RenderScene, BadMaterialKeyNamesFileObjectAndField) {
    content.write("scenes/Bad.json", R"({"objects": [
      {"name": "Ring", "components": [{"type": "MeshRenderer", "material": {"colour": "#ff0000"}}]}]})");
    // Capturing has to begin before the load, since the message is written during it.
    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow("Bad"));
    ASSERT_FALSE(log.lines().empty());
    const std::string& line = log.lines().back().text;
    // The line must lead an author from the file to the object, then the field, then the misspelt
    // key, so each part is looked for separately and the wording around them stays free.
    EXPECT_NE(line.find("Bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find("Ring"), std::string::npos) << line;
    EXPECT_NE(line.find("material"), std::string::npos) << line;
    EXPECT_NE(line.find("colour"), std::string::npos) << line;
}

TEST_F(RenderScene, MaterialsByIndexKeepTheirOwnValues) {
    auto* r = make("Panel")->addComponent<MeshRenderer>();
    r->setTextureOffset("_MainTex", {0.3f, 0}, 2);  // a later index grows the list
    EXPECT_EQ(r->materialCount(), 3);
    EXPECT_EQ(r->textureOffset("_MainTex", 2), Vec2(0.3f, 0));
    // Writing index 2 also created entries 0 and 1, which keep the default offset of zero.
    EXPECT_EQ(r->textureOffset("_MainTex", 0), Vec2(0));
    EXPECT_EQ(r->textureOffset("_MainTex", 9), Vec2(0));  // reading does not grow it
    EXPECT_EQ(r->materialCount(), 3);
    // Through the Tintable interface the tint replaces the first material's colour, alpha
    // included.
    Tintable* t = r;
    t->setTint({0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(r->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
}

// One renderer should be left out of four. The others each drop out for a different reason: the
// component is disabled, its material is disabled, or an ancestor is inactive.
TEST_F(RenderScene, WalkerComposesTransformsAndSkipsHiddenRenderers) {
    Object* parent = make("Parent", {10, 0, 0});
    parent->transform().setLocalScale(Vec3(2));
    Object* child = make("Child", {1, 0, 0}, parent);
    child->addComponent<MeshRenderer>();
    make("Off", {0, 0, 0})->addComponent<MeshRenderer>()->setEnabled(false);
    make("NoMaterial")->addComponent<MeshRenderer>()->material().enabled = false;
    Object* hiddenParent = make("HiddenParent");
    make("HiddenChild", {}, hiddenParent)->addComponent<MeshRenderer>();
    hiddenParent->setActive(false);

    SceneView view = walker.walk(engine);
    ASSERT_EQ(view.renderers.size(), 1u);
    EXPECT_EQ(&view.renderers[0].renderer->object(), child);
    // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 =
    // 12. Column 3 of the matrix holds the translation.
    EXPECT_EQ(Vec3(view.renderers[0].world[3]), Vec3(12, 0, 0));
    // The length of the first column is the scale along x, inherited from the parent.
    EXPECT_FLOAT_EQ(glm::length(Vec3(view.renderers[0].world[0])), 2.0f);
    EXPECT_EQ(view.camera, nullptr);
}

// Casters are picked by the Player tag and by being active; no renderer is needed, as none is
// added here.
TEST_F(RenderScene, ActivePlayersCastTheShadowFromWhereTheyAre) {
    Object* rig = make("Rig", {0, 50, 0});
    Object* player = make("Player", {3, 10, 4}, rig);
    player->setTag("Player");
    Object* asleep = make("Asleep", {9, 9, 9});
    asleep->setTag("Player");
    asleep->setActive(false);
    make("Other", {1, 1, 1})->setTag("Obstacle");

    SceneView view = walker.walk(engine);
    ASSERT_EQ(view.shadowCasters.size(), 1u);
    // The world position, not the local one: the rig's 50 plus the player's own 10 gives 60.
    EXPECT_EQ(view.shadowCasters[0], Vec3(3, 60, 4));
}

TEST_F(RenderScene, InterpolatedPoseCarriesChildren) {
    Object* body = make("Body", {0, 0, 0});
    Object* wing = make("Wing", {0, 1, 0}, body);
    wing->addComponent<MeshRenderer>();
    // The physics glue reports the body halfway between two steps.
    walker.setInterpolatedWorld([body](const Object& o, Mat4& world) {
        // Returning false leaves an object with the world matrix from its own transform; returning
        // true puts the one written here in its place.
        if (&o != body) return false;
        world = glm::translate(Mat4(1), Vec3(5, 0, 0));
        return true;
    });
    SceneView view = walker.walk(engine);
    ASSERT_EQ(view.renderers.size(), 1u);
    // The body's own transform still says the origin. The wing's local (0, 1, 0) is composed on
    // the reported (5, 0, 0), so a drawn child does not lag behind its moving parent.
    EXPECT_EQ(Vec3(view.renderers[0].world[3]), Vec3(5, 1, 0));
    // Asking for a single object must follow the same parent chain as the walk, or the two would
    // disagree on where the wing is.
    EXPECT_EQ(Vec3(walker.interpolatedWorld(*wing)[3]), Vec3(5, 1, 0));
}

TEST_F(RenderScene, DrawingCameraIsTheHighestDepthThenMainCamera) {
    Camera* a = make("A")->addComponent<Camera>();
    Camera* b = make("B")->addComponent<Camera>();
    Object* rig = make("Rig", {0, 100, 0});
    Object* cObj = make("C", {0, 0, -5}, rig);
    Camera* c = cObj->addComponent<Camera>();
    EXPECT_EQ(Camera::current(engine), a);  // all at depth 0: the first
    // At equal depth the MainCamera tag beats creation order.
    b->object().setTag("MainCamera");
    EXPECT_EQ(Camera::current(engine), b);
    EXPECT_EQ(Camera::main(engine), b);
    // Depth is compared before the tag, so an untagged camera at depth 1 wins over the tagged one
    // at 0.
    c->setDepth(1);
    EXPECT_EQ(Camera::current(engine), c);
    SceneView view = walker.walk(engine);
    EXPECT_EQ(view.camera, c);
    EXPECT_EQ(view.cameraDesc.position, Vec3(0, 100, -5));  // through its parent
    c->setEnabled(false);
    EXPECT_EQ(Camera::current(engine), b);
    b->object().setActive(false);
    EXPECT_EQ(Camera::current(engine), a);
    // The two lookups part here: current() falls back to an untagged camera, while main() needs an
    // active one with the tag and gives null without it.
    EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST_F(RenderScene, SunSkyAndAirComeFromTheirComponents) {
    Object* sun = make("Sun");
    sun->transform().setEulerAngles({90, 0, 0});  // pitched down: shining straight down
    sun->addComponent<Light>()->setIntensity(0.5f);
    Object* sky = make("Sky");
    sky->addComponent<Skybox>()->setRotation(30);
    sky->getComponent<Skybox>()->material().texture = "sky_panorama";
    sky->addComponent<RenderSettings>()->setFogDensity(0.01f);
    make("Eye")->addComponent<Camera>();
    SceneView view = walker.walk(engine);
    // The light shines along its object's forward axis, +z when unrotated; a pitch of 90 degrees
    // turns that to -y. The tolerance allows for rounding in the rotation.
    EXPECT_NEAR(view.sun.direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(view.sun.intensity, 0.5f);
    EXPECT_FLOAT_EQ(view.sky.rotation, 30);
    EXPECT_EQ(view.sky.texture, "sky_panorama");
    EXPECT_TRUE(view.sky.enabled);
    EXPECT_FLOAT_EQ(view.fog.density, 0.01f);
}

TEST_F(RenderScene, CameraMapsBetweenWorldAndScreen) {
    Object* o = make("Eye", {0, 2, 0});
    o->transform().setEulerAngles({0, 90, 0});  // looking along +x
    Camera* cam = o->addComponent<Camera>();
    glm::ivec2 vp{1280, 720};
    Vec3 s = cam->worldToScreenPoint({10, 2, 0}, vp);
    // The target lies straight ahead at the camera's own height, so it lands in the middle of the
    // 1280 by 720 viewport. The z value is the distance in front of the camera, here 10.
    EXPECT_NEAR(s.x, 640, 1e-3f);
    EXPECT_NEAR(s.y, 360, 1e-3f);
    EXPECT_NEAR(s.z, 10, 1e-3f);
    EXPECT_GT(cam->worldToScreenPoint({10, 3, 0}, vp).y, 360);  // higher is up on screen (origin bottom-left)
    Ray r = cam->screenPointToRay({640, 360}, vp);
    EXPECT_NEAR(r.direction.x, 1, 1e-5f);
    // The ray through the centre is level, so its origin has height 2 wherever along the view line
    // it starts.
    EXPECT_NEAR(r.origin.y, 2, 1e-4f);
    // A round trip through the top right corner: a point 50 along the ray must project back to the
    // same pixel. The corner shows errors in aspect or field of view that cancel out at the
    // centre.
    Ray corner = cam->screenPointToRay({1280, 720}, vp);
    Vec3 back = cam->worldToScreenPoint(corner.origin + corner.direction * 50.0f, vp);
    EXPECT_NEAR(back.x, 1280, 0.01f);
    EXPECT_NEAR(back.y, 720, 0.01f);
}

// A meadow's grass: patches over the whole field, inside its edges, clear of the ramp, the
// same ones every load; the walker hands the field over with its place in the world.
TEST_F(RenderScene, GrassFieldCoversItsMeadowClearOfTheRampTheSameEveryTime) {
    content.write("scenes/Meadow.json", R"({"objects": [
      {"name": "Meadow", "position": [100, 40, 500], "children": [
        {"name": "Grass", "components": [{"type": "GrassField", "size": [100, 60], "patch": 10, "seed": 7,
           "clear": [[20, 0, 6, 8]], "drawDistance": 150, "material": {"color": "#5c9a38"}}]}]},
      {"name": "Other", "components": [{"type": "GrassField", "size": [100, 60], "patch": 10, "seed": 8}]}
    ]})");
    ASSERT_TRUE(engine.loadSceneNow("Meadow"));
    const GrassField* field = engine.findObject("Meadow/Grass")->getComponent<GrassField>();
    const std::vector<Mat4>& patches = field->patches();
    ASSERT_GE(patches.size(), 36u) << "a patch about every 11 m: 9 x 5 less the ramp's";
    for (const Mat4& p : patches) {
        const Vec3 at(p[3]);
        // Patch positions are local to the field and mark centres. Half a patch, 5, is added so
        // that the whole patch stays within the half width of 50, and below within the half depth
        // of 30.
        EXPECT_LE(std::abs(at.x) + 5.0f, 50.0f + 1e-3f);
        EXPECT_LE(std::abs(at.z) + 5.0f, 30.0f + 1e-3f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // The clear entry is a centre (20, 0) with half extents 6 and 8. Adding half a patch gives
        // 11 and 13, so no patch centre may have x between 9 and 31 while z is within 13 of zero.
        EXPECT_FALSE(std::abs(at.x - 20.0f) < 11.0f && std::abs(at.z) < 13.0f) << "on the ramp at " << at.x << ", " << at.z;
        // The first column's length is the patch size; a patch may be turned without changing it.
        EXPECT_NEAR(glm::length(Vec3(p[0])), 10.0f, 1e-3f);
    }
    // The draw distance travels to the renderer as a float on the material.
    EXPECT_FLOAT_EQ(field->material().getFloat("_DrawDistance"), 150);
    const std::vector<Mat4>& other = engine.findObject("Other")->getComponent<GrassField>()->patches();
    EXPECT_GT(other.size(), patches.size()) << "nothing cleared";
    EXPECT_NE(Vec3(other[0][3]), Vec3(patches[0][3])) << "another seed, other places";

    // A second engine on the same folder, compared matrix by matrix without tolerance: the layout
    // may depend only on the scene's values and seed, never on what was loaded or laid out before.
    Engine again{EngineConfig{content.dir(), 1}};
    ASSERT_TRUE(again.loadSceneNow("Meadow"));
    EXPECT_EQ(again.findObject("Meadow/Grass")->getComponent<GrassField>()->patches(), patches);

    SceneView view = walker.walk(engine);
    ASSERT_EQ(view.grass.size(), 2u);
    EXPECT_EQ(view.grass[0].field, field);
    // The Grass object has no position of its own, so its place is the Meadow parent's.
    EXPECT_EQ(Vec3(view.grass[0].world[3]), Vec3(100, 40, 500));
}

TEST_F(RenderScene, AGrassFieldTooLargeToLayOutDrawsNothingAndSaysWhich) {
    content.write("scenes/Huge.json", R"({"objects": [
      {"name": "Huge", "components": [{"type": "GrassField", "size": [100000, 100000], "patch": 2}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Huge"));
    // Capturing starts after the load, so the message checked is one logged when patches() is
    // asked for. Patches 2 wide over a field 100000 on each side would run into the billions.
    LogCapture log;
    EXPECT_TRUE(engine.findObject("Huge")->getComponent<GrassField>()->patches().empty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("Huge"), std::string::npos) << log.lines().back().text;
}

TEST_F(RenderScene, TerrainHeightsFromRecipeOrFile) {
    Object* o = make("Ground", {100, -50, 200});
    Terrain* t = o->addComponent<Terrain>();
    TerrainRecipe r;
    r.seed = 9;
    r.resolution = 33;
    r.size = 320;
    r.heightScale = 40;
    t->setRecipe(r);
    Heightfield expected = TerrainGenerator::generate(r);
    EXPECT_EQ(t->heightfield().heights, expected.heights);
    // heightAt() takes a world position and ignores its y. The object's place is subtracted to get
    // (25, 35) on the grid, and its height of -50 is added to the result.
    EXPECT_NEAR(t->heightAt({100 + 25, 0, 200 + 35}), -50 + expected.heightAt(25, 35), 1e-4f);

    unsigned before = t->version();
    Heightfield flat;
    flat.columns = flat.rows = 2;
    flat.spacingX = flat.spacingZ = 10;
    flat.heights = {3, 3, 3, 3};
    t->setHeightfield(flat);
    // The version changes with the heights, so a holder of data built from them can tell that it
    // is stale.
    EXPECT_NE(t->version(), before);
    // 3 on the grid plus the object's -50.
    EXPECT_FLOAT_EQ(t->heightAt({105, 0, 205}), -47);

    LogCapture log;
    // Three heights are left for a grid of 2 by 2.
    flat.heights.pop_back();
    t->setHeightfield(flat);  // refused: the grid is not full
    EXPECT_TRUE(log.contains(LogLevel::Error, "Ground"));
    // A refused grid leaves the earlier one in force.
    EXPECT_FLOAT_EQ(t->heightAt({105, 0, 205}), -47);
}

// What a crash or a slide throws up takes the colour of the ground there.
TEST_F(RenderScene, GroundColourIsGrassInTheValleyRockOnTheWallSnowOnTheTop) {
    Object* o = make("Ground", {-40, 0, 0});
    Terrain* t = o->addComponent<Terrain>();
    Heightfield f;
    f.columns = f.rows = 9;
    f.spacingX = f.spacingZ = 10;
    // Every row has the same profile: columns 0 to 2 lie at 0, columns 3 to 5 climb through 25, 50
    // and 75, and columns 6 to 8 lie at 100. The wall rises 100 over 40, steep enough to count as
    // rock.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) f.heights.push_back(c <= 2 ? 0.0f : c >= 6 ? 100.0f : 25.0f * float(c - 2));
    t->setHeightfield(f);
    // Local x of 5, 40 and 75 falls on the valley floor, halfway up the wall at height 50, and on
    // the flat top.
    const Color valley = t->groundColorAt({-40 + 5, 0, 40});
    const Color wall = t->groundColorAt({-40 + 40, 0, 40});
    const Color top = t->groundColorAt({-40 + 75, 0, 40});
    EXPECT_GT(valley.g, valley.r);
    EXPECT_GT(valley.g, valley.b);
    EXPECT_NEAR(wall.r, wall.g, 0.08f) << "bare rock is grey";
    EXPECT_LT(std::abs(wall.g - wall.b), 0.1f);
    for (float channel : {top.r, top.g, top.b}) EXPECT_GT(channel, 0.6f) << "snow";
    EXPECT_GT(top.b, valley.b + 0.3f);
    // The tint colours it like the drawn ground.
    t->material().color = Color(0.5f, 0.5f, 0.5f, 1);
    // The tint multiplies the ground colour, so half grey gives half the red.
    EXPECT_NEAR(t->groundColorAt({-40 + 75, 0, 40}).r, top.r * 0.5f, 1e-4f);
}

TEST_F(RenderScene, TerrainHeightmapStaysInsideTheContentFolder) {
    // Two rows of two grey pixels, black then white, white then black. A flip in either direction
    // would swap the value checked below.
    const unsigned char px[] = {0, 255, 255, 0};
    std::filesystem::create_directories(content.dir() / "terrain");
    ASSERT_TRUE(stbi_write_png((content.dir() / "terrain/hill.png").string().c_str(), 2, 2, 1, px, 2));
    content.write("scenes/Map.json", R"({"objects": [
      {"name": "Good", "components": [{"type": "Terrain", "heightmap": "terrain/hill.png", "size": 10, "heightScale": 8}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Map"));
    const Heightfield& good = engine.findObject("Good")->getComponent<Terrain>()->heightfield();
    // The image sets the grid size: one sample per pixel.
    EXPECT_EQ(good.columns, 2);
    // Column 1 of row 0 is white, and full white stands at heightScale.
    EXPECT_FLOAT_EQ(good.at(1, 0), 8);
    // A heightmap outside the folder refuses the scene instead of quietly giving other ground.
    content.write("scenes/Escape.json", R"({"objects": [
      {"name": "Escape", "components": [{"type": "Terrain", "heightmap": "../hill.png", "resolution": 5}]}]})");
    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow("Escape"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "content/scenes/Escape.json: object 'Escape': field 'heightmap': '../hill.png'"));
    // The failed load leaves the scene before it in place.
    EXPECT_EQ(engine.sceneName(), "Map");
}

// A meadow whose slab collider stands in deeper ground is drawn as the ground's own: the
// samples inside the rectangle are drawn at its height; the collider's heights stay.
TEST_F(RenderScene, DrawnFlatsLevelOnlyTheDrawnGround) {
    content.write("scenes/Meadow.json", R"({"objects": [
      {"name": "Ground", "position": [-40, 10, -40], "components": [{"type": "Terrain", "seed": 3, "resolution": 9,
         "size": 80, "heightScale": 30, "drawnFlats": [[-12, -5, 12, 25, 31.5]]}]}]})");
    ASSERT_TRUE(engine.loadSceneNow("Meadow"));
    Terrain* t = engine.findObject("Ground")->getComponent<Terrain>();
    const Heightfield& kept = t->heightfield();
    const Heightfield& drawn = t->drawnHeightfield();
    ASSERT_EQ(drawn.heights.size(), kept.heights.size());
    int levelled = 0;
    for (int r = 0; r < kept.rows; ++r)
        for (int c = 0; c < kept.columns; ++c) {
            // World position of the sample: the object stands at -40, and 9 samples over a size of
            // 80 are 10 apart. The rectangle is given in world units too, as two corners and a
            // height.
            const float x = -40 + 10.0f * c, z = -40 + 10.0f * r;
            const bool inside = x >= -12 && x <= 12 && z >= -5 && z <= 25;
            if (inside) {
                // The flat's height of 31.5 is a world height; less the object's 10 it is 21.5 on
                // the grid.
                EXPECT_FLOAT_EQ(drawn.at(c, r), 21.5f) << c << ", " << r;
                ++levelled;
            } else {
                EXPECT_EQ(drawn.at(c, r), kept.at(c, r)) << c << ", " << r;
            }
        }
    EXPECT_EQ(levelled, 3 * 3);  // x -10, 0, 10 by z 0, 10, 20
    EXPECT_EQ(kept.heights, TerrainGenerator::generate(t->recipe()).heights) << "the collider's heights are the recipe's";
    // New heights are levelled again.
    Heightfield flat;
    flat.columns = flat.rows = 9;
    flat.spacingX = flat.spacingZ = 10;
    flat.heights.assign(81, 2.0f);
    t->setHeightfield(flat);
    // Sample (4, 4) stands at world (0, 0), inside the rectangle; (0, 0) stands at (-40, -40),
    // outside, and keeps the new height of 2.
    EXPECT_FLOAT_EQ(t->drawnHeightfield().at(4, 4), 21.5f);
    EXPECT_FLOAT_EQ(t->drawnHeightfield().at(0, 0), 2.0f);

    // A rectangle without its height, or turned inside out, refuses the scene and says which.
    for (const char* bad : {"[[-12, -5, 12, 25]]", "[[12, -5, -12, 25, 3]]"}) {
        content.write("scenes/Bad.json", std::string(R"({"objects": [{"name": "Odd", "components": [{"type": "Terrain",
           "resolution": 5, "drawnFlats": )") + bad + "}]}]}");
        LogCapture log;
        EXPECT_FALSE(engine.loadSceneNow("Bad")) << bad;
        EXPECT_TRUE(log.contains(LogLevel::Error, "object 'Odd': field 'drawnFlats': entry 1")) << bad;
    }
}

}  // namespace
}  // namespace ws
