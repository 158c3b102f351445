// Renders offscreen (SDL_VIDEODRIVER=offscreen, Mesa) and checks the pictures.
// Set WS_UPDATE_REFERENCE=1 to rewrite the reference images in tests/render/reference/,
// WS_RENDER_SHOTS=DIR to keep every picture drawn here for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/Quality.h"
#include "engine/render/TerrainGenerator.h"
#include "tests/render/TestWindow.h"

namespace ws {
namespace {

// Angles in degrees. The rightmost factor acts first: roll, then pitch, then heading. The cameras
// here look along +z, and a positive pitch tips that down: at pitch 80, (0, 0, 1) becomes about
// (0, -0.98, 0.17).
glm::quat euler(float pitch, float heading, float roll = 0) {
    return glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
}

// Scales first, then turns, then moves, so the scale is along the mesh's own axes and p is where
// its origin ends up.
glm::mat4 trs(glm::vec3 p, glm::quat r = glm::quat(1, 0, 0, 0), glm::vec3 s = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), p) * glm::mat4_cast(r), s);
}

// maxChannel is the largest difference met anywhere, even within the tolerance; pixelsOver counts
// only the pixels beyond it.
struct Diff {
    int maxChannel = 0;
    int pixelsOver = 0;
};

// Walks a's size, so b must be at least as large; callers with a stored picture check the sizes
// first. A pixel counts once however many of its channels are off: with tolerance 2, (10, 10, 10)
// against (10, 13, 14) has a difference of 4 and adds one to pixelsOver. Alpha is not compared.
Diff compare(const Image& a, const Image& b, int tolerance) {
    Diff d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Rgba8 p = a.at(x, y), q = b.at(x, y);
            int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.maxChannel = std::max(d.maxChannel, m);
            if (m > tolerance) ++d.pixelsOver;
        }
    return d;
}

void keepShot(const Image& img, const std::string& name) {
    if (const char* dir = std::getenv("WS_RENDER_SHOTS")) img.writePng(std::string(dir) + "/" + name);
}

// Gives each test its own window and renderer. A test calls open() first, then draw() as often as
// it likes; the picture that comes back has the size given to open(), with row 0 at the top.
class RenderTest : public ::testing::Test {
protected:
    // The platform comes before the renderer because creating the renderer needs the GL context
    // that comes with the window.
    void open(glm::ivec2 size, GraphicsApi api = GraphicsApi::Desktop) {
        viewport = size;
        platform = Platform::create(testWindow(size.x, size.y, api));
        // No context means a broken machine, not a reason to skip: CI has Mesa.
        ASSERT_NE(platform, nullptr) << "no GL context (needs Mesa and SDL_VIDEODRIVER=offscreen)";
        // The tests name pixels by number, so the drawable must be exactly the size asked for,
        // with no display scaling in between.
        ASSERT_EQ(platform->window().drawableSize(), size);
        renderer = Renderer::create();
        ASSERT_NE(renderer, nullptr);
    }

    // The pixels are read before present(), since the back buffer's contents are undefined after a
    // swap.
    Image draw(const FrameDesc& frame) {
        renderer->render(frame, viewport);
        Image img = renderer->readPixels(viewport);
        platform->window().present();
        return img;
    }

    // A black, sky-less, fog-less frame: pixel checks see only what a test adds.
    static FrameDesc plainFrame() {
        FrameDesc f;
        f.sky.enabled = false;
        f.fog.enabled = false;
        f.camera.clearColor = {0, 0, 0, 1};
        return f;
    }

    // In update mode this writes the picture and returns without comparing. Otherwise the sizes
    // must agree before compare() runs, and not one pixel may be off by more than 2 in a channel.
    void expectMatchesReference(const Image& img, const std::string& name) {
        keepShot(img, name);
        std::string path = std::string(WS_RENDER_TEST_DIR) + "/reference/" + name;
        if (std::getenv("WS_UPDATE_REFERENCE")) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            ASSERT_TRUE(img.writePng(path));
            std::cout << "wrote reference " << path << "\n";
            return;
        }
        std::optional<Image> expected = Image::loadPng(path);
        ASSERT_TRUE(expected.has_value()) << "missing reference " << path << " (write it with WS_UPDATE_REFERENCE=1)";
        ASSERT_EQ(expected->width(), img.width());
        ASSERT_EQ(expected->height(), img.height());
        Diff d = compare(img, *expected, 2);
        if (d.pixelsOver > 0) {
            // The picture goes to the temp directory on a mismatch, so it can be laid beside the
            // reference without running again.
            std::string actual = (std::filesystem::temp_directory_path() / ("actual_" + name)).string();
            img.writePng(actual);
            ADD_FAILURE() << d.pixelsOver << " pixels differ by more than 2 (max " << d.maxChannel
                          << ") from " << path << "; this picture: " << actual;
        }
    }

    glm::ivec2 viewport{0};
    // Members are destroyed in reverse order, so the renderer goes while the platform and its GL
    // context still exist. Keep the platform declared first.
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Renderer> renderer;
};

// A small scene touching every feature: sky, fog, terrain, each built-in shape,
// textures with offset and scale, emission, a blended mesh, and the overlay.
struct ReferenceScene {
    // Frame items point at these materials. A deque does not move its elements on push_back, so
    // pointers handed out earlier stay good; a vector would move them when it grows.
    std::deque<Material> materials;
    Overlay overlay;
    // Points into this object's own overlay and materials. A copied scene would still point at the
    // first one, so build it where it is used and keep it alive until the drawing is done.
    FrameDesc frame;

    const Material* material(glm::vec4 color, std::string texture = "", glm::vec2 scale = glm::vec2(1)) {
        Material m;
        m.color = color;
        m.texture = std::move(texture);
        m.textureScale = scale;
        materials.push_back(m);
        return &materials.back();
    }

    explicit ReferenceScene(Renderer& r) {
        // From 14 m back and 6 m up, pitched down 14 degrees, the view axis passes about 2.5 m
        // above the origin: 6 - 14 * tan(14).
        frame.camera.position = {0, 6, -14};
        frame.camera.rotation = euler(14, 0);
        frame.camera.farClip = 400;
        frame.fog.start = 20;
        frame.fog.density = 0.005f;

        TerrainRecipe recipe;
        recipe.seed = 3;
        // 33 samples a side make 32 cells; at 16 cells a chunk that is 2 x 2 chunks.
        recipe.resolution = 33;
        recipe.size = 160;
        recipe.heightScale = 40;
        recipe.slope = 0.2f;
        TerrainStyle style;
        style.chunkCells = 16;
        TerrainId terrain = r.createTerrain(TerrainGenerator::generate(recipe), style);
        // A terrain's origin is its corner, so x = -80 centres the 160 m field, which then runs
        // from z = 15 to 175 behind the shapes.
        frame.terrains.push_back({terrain, {-80, -22, 15}, nullptr});

        // material() hands out a const pointer, but the object in the deque is not const, so
        // casting that away to set the offset is well defined.
        Material* checker = const_cast<Material*>(material({1, 1, 1, 1}, "checker", {1.5f, 1.5f}));
        checker->setTextureOffset("_MainTex", {0.25f, 0});
        Material* ring = const_cast<Material*>(material({1, 0.85f, 0.1f, 1}));
        ring->setFloat("_Emission", 0.5f);
        auto add = [&](const char* mesh, glm::mat4 world, const Material* m) {
            frame.items.push_back({r.builtinMesh(mesh), world, m});
        };
        add("plane", trs({0, 0, 0}, euler(0, 0), glm::vec3(1.6f)), material({0.8f, 0.8f, 0.8f, 1}, "grid", {4, 4}));
        add("box", trs({-4, 1.2f, 0}, euler(0, 30), glm::vec3(2.4f)), checker);
        add("sphere", trs({0, 1.5f, 2}, euler(0, 0), glm::vec3(3)), material({0.85f, 0.15f, 0.1f, 1}));
        add("torus", trs({4.5f, 3, 1}, euler(0, -20), glm::vec3(4)), ring);
        add("capsule", trs({-1.8f, 1, -3}), material({0.2f, 0.35f, 0.9f, 1}));
        add("cylinder", trs({2.2f, 0.8f, -4}, euler(0, 0, 0), glm::vec3(0.8f)), material({0.2f, 0.75f, 0.3f, 1}));
        // Alpha below 1 makes this the blended mesh. It stands nearest the camera, so the shapes
        // behind must show through it.
        add("sphere", trs({0.6f, 2.2f, -7}, euler(0, 0), glm::vec3(1.6f)), material({0.7f, 0.9f, 1, 0.45f}));

        OverlayQuad gauge;
        // Overlay rectangles count y from the bottom of the window, pictures from the top: in a
        // window 120 px high, y from 84 to 112 covers image rows 8 to 36.
        gauge.rect = {8, 84, 28, 28};
        gauge.sprite = "circle";
        gauge.color = {1, 0.55f, 0.1f, 1};
        gauge.fill = FillMethod::Radial360;
        gauge.fillOrigin = 2;
        gauge.fillAmount = 0.6f;
        overlay.add(gauge);
        OverlayQuad panel;
        panel.rect = {130, 6, 62, 24};
        panel.sprite = "rounded_rect";
        panel.sliced = true;
        panel.borderScale = 0.3f;
        panel.color = {0, 0, 0, 0.5f};
        overlay.add(panel);
        OverlayText label;
        label.text = "Wingsuit 42";
        label.rect = {0, 92, 200, 24};
        label.size = 14;
        label.bold = true;
        label.align = TextAlign::Center;
        label.verticalAlign = TextVerticalAlign::Middle;
        overlay.add(label);
        OverlayText small;
        small.text = "1:05";
        // Takes the panel's rectangle, so centring puts the time in the middle of the panel; it is
        // added after the panel to lie over it.
        small.rect = panel.rect;
        small.size = 12;
        small.align = TextAlign::Center;
        small.verticalAlign = TextVerticalAlign::Middle;
        overlay.add(small);
        frame.overlay = &overlay;
    }
};

TEST_F(RenderTest, ReferenceSceneMatchesStoredPicture) {
    open({200, 120});
    ReferenceScene scene(*renderer);
    expectMatchesReference(draw(scene.frame), "scene.png");
}

TEST_F(RenderTest, GlesContextDrawsTheSameScene) {
    open({200, 120}, GraphicsApi::Gles);
    ASSERT_TRUE(platform->window().isGles());
    ASSERT_TRUE(renderer->gles());
    ReferenceScene scene(*renderer);
    Image img = draw(scene.frame);
    keepShot(img, "scene_gles.png");
    // Only the desktop picture is stored, and GLES is held to that same file. While references are
    // being rewritten the file may be old or not there yet, so nothing is compared.
    if (std::getenv("WS_UPDATE_REFERENCE")) return;
    std::optional<Image> expected = Image::loadPng(std::string(WS_RENDER_TEST_DIR) + "/reference/scene.png");
    ASSERT_TRUE(expected.has_value());
    Diff d = compare(img, *expected, 2);
    EXPECT_EQ(d.pixelsOver, 0) << "max difference " << d.maxChannel;
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPng) {
    open({64, 48});
    ReferenceScene scene(*renderer);
    Image img = draw(scene.frame);
    std::string path = (std::filesystem::temp_directory_path() / "ws_render_roundtrip.png").string();
    ASSERT_TRUE(img.writePng(path));
    std::optional<Image> back = Image::loadPng(path);
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(compare(img, *back, 0).pixelsOver, 0);
    // Not blank: the scene put several colours in.
    EXPECT_GT(compare(img, Image(64, 48, img.at(0, 0)), 10).pixelsOver, 500);
}

TEST_F(RenderTest, PassTimesAreTakenOnlyWhenAsked) {
    open({64, 48});
    ReferenceScene scene(*renderer);
    const Image plain = draw(scene.frame);
    // The timer starts switched off, so the frame drawn above must not have been counted.
    EXPECT_EQ(renderer->passTimer().frames(), 0);
    renderer->passTimer().setEnabled(true);
    Image timed;
    for (int i = 0; i < 3; ++i) timed = draw(scene.frame);
    const PassTimer& p = renderer->passTimer();
    EXPECT_EQ(p.frames(), 3);
    double total = 0;
    for (int i = 0; i < PassTimer::kPasses; ++i) {
        const auto pass = static_cast<PassTimer::Pass>(i);
        EXPECT_GE(p.meanMs(pass), 0.0) << PassTimer::name(pass);
        // A single pass may take no measurable time or have nothing to do, so each mean may be
        // zero; only the sum has to be above it.
        total += p.meanMs(pass);
    }
    EXPECT_GT(total, 0.0);
    // Timing waits between passes; it draws the same picture.
    EXPECT_EQ(compare(plain, timed, 0).pixelsOver, 0);
}

// One way of filling a quad and the quadrants it should light. For radial fills, origin 0 starts
// at the bottom, 1 at the right and 2 at the top; for the straight fills, it picks the side the
// fill grows from.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    bool lit[4];  // quadrants: top-left, top-right, bottom-left, bottom-right
};

TEST_F(RenderTest, OverlayFillsCoverTheRightPart) {
    open({100, 100});
    // To follow one row: three quarters clockwise from the right starts at three o'clock, sweeps
    // bottom right, bottom left and top left, and stops at twelve, leaving only the top right
    // dark.
    const FillCase cases[] = {
        {"radial quarter from top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {false, true, false, false}},
        {"radial quarter from top, counter", FillMethod::Radial360, 2, false, 0.25f, {true, false, false, false}},
        {"radial quarter from bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {false, false, true, false}},
        {"radial three quarters from right", FillMethod::Radial360, 1, true, 0.75f, {true, false, true, true}},
        {"radial full", FillMethod::Radial360, 2, true, 1.0f, {true, true, true, true}},
        {"radial empty", FillMethod::Radial360, 2, true, 0.0f, {false, false, false, false}},
        {"horizontal half from left", FillMethod::Horizontal, 0, true, 0.5f, {true, false, true, false}},
        {"horizontal half from right", FillMethod::Horizontal, 1, true, 0.5f, {false, true, false, true}},
        {"vertical half from bottom", FillMethod::Vertical, 0, true, 0.5f, {false, false, true, true}},
    };
    for (const FillCase& c : cases) {
        Overlay o;
        OverlayQuad q;
        q.rect = {0, 0, 100, 100};
        q.fill = c.method;
        q.fillOrigin = c.origin;
        q.fillClockwise = c.clockwise;
        q.fillAmount = c.amount;
        o.add(q);
        FrameDesc f = plainFrame();
        f.overlay = &o;
        Image img = draw(f);
        // Each probe lies 30 px from both centre lines and 20 px from the nearest edges, so a soft
        // border between filled and empty cannot tip the result.
        const int probes[4][2] = {{20, 20}, {80, 20}, {20, 80}, {80, 80}};  // image rows run top-down
        for (int i = 0; i < 4; ++i) {
            bool lit = img.at(probes[i][0], probes[i][1]).r > 128;
            EXPECT_EQ(lit, c.lit[i]) << c.name << ", quadrant " << i;
        }
    }
}

TEST_F(RenderTest, RadialFillCutsOnlyItsOwnQuad) {
    // A radial fill and plain quads share the atlas: each keeps its own shape either way round.
    open({100, 50});
    // Both orders are tried, so state left behind by the radial quad would show in a plain one
    // after it, and the other way round.
    for (bool radialFirst : {true, false}) {
        Overlay o;
        OverlayQuad plain;
        plain.rect = {50, 0, 50, 50};
        OverlayQuad radial;
        radial.rect = {0, 0, 50, 50};
        radial.fill = FillMethod::Radial360;
        radial.fillOrigin = 2;
        // The quad covers x and y from 0 to 50 with its centre at (25, 25). A quarter from the top
        // lights only the top right, so (40, 10) is lit while (10, 10) and (10, 40) stay dark.
        radial.fillAmount = 0.25f;
        if (radialFirst) o.add(radial);
        o.add(plain);
        if (!radialFirst) o.add(radial);
        FrameDesc f = plainFrame();
        f.overlay = &o;
        Image img = draw(f);
        for (int y : {10, 40})
            for (int x : {60, 90}) EXPECT_GT(img.at(x, y).r, 128) << "plain quad at " << x << "," << y << ", radial first " << radialFirst;
        EXPECT_GT(img.at(40, 10).r, 128) << "radial's first quarter";
        EXPECT_LT(img.at(10, 10).r, 128) << "radial's last quarter, radial first " << radialFirst;
        EXPECT_LT(img.at(10, 40).r, 128);
    }
}

// A page's full-window black shade is laid on in the scale-up, and what lies under it is
// dimmed instead of shaded: the same picture as shading the whole window. A shade one pixel short
// of the window is drawn as a quad, which gives the picture to compare with.
TEST_F(RenderTest, APagesShadeLooksTheSameLaidOnInTheScaleUp) {
    open({200, 120});
    QualityProfile medium;
    // There is a scale-up only below full render scale: here the world is drawn at 150 x 90 and
    // enlarged to 200 x 120.
    medium.renderScale = 0.75f;
    renderer->setQuality(medium);
    struct Case {
        const char* name;
        glm::vec4 shade;
        bool overHud;
    };
    // The tinted shade is not black, so it must go the ordinary way at both widths; it shows that
    // colour is not lost by taking the short cut.
    for (const Case& c : {Case{"black over the HUD", {0, 0, 0, 0.45f}, true}, Case{"black alone", {0, 0, 0, 0.3f}, false},
                          Case{"tinted (drawn as a quad)", {0.3f, 0, 0, 0.45f}, true}}) {
        SCOPED_TRACE(c.name);
        ReferenceScene scene(*renderer);
        // Draws the scene with a shade of the given width: 200 covers the window, 199 leaves the
        // last column bare. The overlay is local, so the frame that points at it has to be drawn
        // before returning.
        auto shaded = [&](float width) {
            Overlay o;
            // Works on a copy of the scene's overlay, so the shade and panel of one picture do not
            // pile up in the next.
            if (c.overHud) o = scene.overlay;
            OverlayQuad shade;
            shade.rect = {0, 0, width, 120};
            shade.color = c.shade;
            o.add(shade);
            // The panel is added after the shade and lies over it, so it must keep its full
            // brightness while everything below is dimmed.
            OverlayQuad panel;
            panel.rect = {40, 20, 120, 80};
            panel.sprite = "rounded_rect";
            panel.sliced = true;
            panel.color = {0.1f, 0.2f, 0.15f, 0.9f};
            o.add(panel);
            FrameDesc f = scene.frame;
            f.overlay = &o;
            return draw(f);
        };
        const Image laidOn = shaded(200), blended = shaded(199);
        // Only the first 199 columns can agree: the last one is shaded in one picture and bare in
        // the other, so it is cut from both.
        Image left(199, 120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 199; ++x) left.set(x, y, laidOn.at(x, y));
        Image blendedLeft(199, 120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 199; ++x) blendedLeft.set(x, y, blended.at(x, y));
        const Diff d = compare(left, blendedLeft, 2);
        EXPECT_EQ(d.pixelsOver, 0) << "max " << d.maxChannel;
        // Image row 5 is above the panel, which covers rows 20 to 100, so this pixel shows the
        // shaded picture itself. Without this check, two pictures that both lost the shade would
        // agree.
        EXPECT_LT(laidOn.at(100, 5).r + laidOn.at(100, 5).g, 255) << "the shade is there";
    }
    renderer->setQuality({});
}

// Text reads its coverage as alpha over white: coloured text keeps its colour.
TEST_F(RenderTest, TextTakesItsColour) {
    open({120, 40});
    Overlay o;
    OverlayText t;
    t.text = "MMMM";
    t.rect = {0, 0, 120, 40};
    t.size = 36;
    t.bold = true;
    // In bytes this is about (26, 230, 51). The limits below leave room around it, yet white text
    // would fail them on red and blue.
    t.color = {0.1f, 0.9f, 0.2f, 1};
    o.add(t);
    FrameDesc f = plainFrame();
    f.overlay = &o;
    Image img = draw(f);
    int green = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            Rgba8 c = img.at(x, y);
            if (c.g > 200 && c.r < 60 && c.b < 80) ++green;
        }
    EXPECT_GT(green, 200) << "glyph cores drawn in the text's colour";
}

// First column from the left whose pixel in image row `row` is lit.
int firstLit(const Image& img, int row) {
    for (int x = 0; x < img.width(); ++x)
        if (img.at(x, row).r > 128) return x;
    // A wholly dark row gives -1, which fails the lower bounds asked of row 2.
    return -1;
}

TEST_F(RenderTest, SlicedSpriteKeepsItsCorners) {
    open({200, 40});
    Overlay o;
    OverlayQuad q;
    q.rect = {0, 0, 200, 40};
    q.sprite = "rounded_rect";
    q.sliced = true;
    q.borderScale = 0.5f;  // corner radius about 13 px on screen
    o.add(q);
    FrameDesc f = plainFrame();
    f.overlay = &o;
    Image sliced = draw(f);
    q.sliced = false;
    // Emptied and filled again so that the second picture holds the stretched quad alone.
    o.clear();
    o.add(q);
    Image stretched = draw(f);
    // Two rows below the top edge the sliced corner is round in proportion; the
    // stretched one is smeared sideways (its curve 1.6 times wider, 3 times flatter).
    EXPECT_GE(firstLit(sliced, 2), 4);
    // With a radius of 13, the centre of row 2 is 2.5 px down, and the curve there starts at 13 -
    // sqrt(13 * 13 - 10.5 * 10.5), about 5.3 px in. The bounds of 4 and 10 leave room for softened
    // edges.
    EXPECT_LE(firstLit(sliced, 2), 10);
    EXPECT_GT(firstLit(stretched, 2), 12);
    // Both keep a straight left edge in the middle.
    EXPECT_LE(firstLit(sliced, 20), 2);
    EXPECT_LE(firstLit(stretched, 20), 3);
}

TEST_F(RenderTest, CentredTextInkIsCentred) {
    open({240, 80});
    Overlay o;
    OverlayText t;
    t.text = "Wingsuit";
    t.rect = {20, 10, 200, 60};
    t.size = 28;
    t.align = TextAlign::Center;
    t.verticalAlign = TextVerticalAlign::Middle;
    o.add(t);
    FrameDesc f = plainFrame();
    f.overlay = &o;
    Image img = draw(f);
    keepShot(img, "text.png");
    // Start values outside the picture, so the first lit pixel replaces all four. If nothing is
    // lit, x1 stays -1 and the assertion after the loop stops the test.
    int x0 = 1000, x1 = -1, y0 = 1000, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y).r > 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "no text drawn";
    // The rectangle runs from x = 20 to 220, so its middle is 120; two pixels are allowed for the
    // uneven space beside the first and last letters.
    EXPECT_NEAR((x0 + x1) / 2.0, 120, 2);
    EXPECT_GT(x1 - x0, 100);  // "Wingsuit" at 28 px is well over 100 px wide
    // The line box (ascent + descent, 33 px at this size) is centred on the rect's
    // middle, image row 80 - 40 = 40; the ink stays inside it and spans the middle.
    EXPECT_GE(y0, 22);
    // The line box of 33 px around row 40 runs from 23.5 to 56.5; 22 and 58 give it a little over
    // a pixel on each side.
    EXPECT_LE(y1, 58);
    EXPECT_LT(y0, 40);
    EXPECT_GT(y1, 40);
}

TEST_F(RenderTest, SameMeshAndTextureShareOneDrawCall) {
    open({160, 90});
    FrameDesc f = plainFrame();
    f.camera.position = {0, 0, -20};
    Material red, textured;
    red.color = {1, 0, 0, 1};
    textured.texture = "checker";
    MeshId box = renderer->builtinMesh("box");
    // All ten share one mesh and one material, which lets the renderer put them into a single
    // instanced call.
    for (int i = 0; i < 10; ++i) f.items.push_back({box, trs({static_cast<float>(i) - 5, 0, 0}), &red});
    f.items.push_back({box, trs({0, 0, -40}), &red});  // behind the camera
    draw(f);
    EXPECT_EQ(renderer->stats().itemsDrawn, 10);
    EXPECT_EQ(renderer->stats().itemsCulled, 1);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // Ten boxes of 12 triangles each; the culled one adds nothing.
    EXPECT_EQ(renderer->stats().triangles, 120);

    f.items.push_back({box, trs({0, 3, 0}), &textured});
    // Apart from being switched off, this copy equals red, so it could have joined the red batch.
    // The counts below show that it is neither drawn nor given a call of its own.
    Material hidden = red;
    hidden.enabled = false;
    f.items.push_back({box, trs({0, -3, 0}), &hidden});
    draw(f);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    // Eleven, not twenty-one: the counts are those of the last frame and start again with each
    // draw.
    EXPECT_EQ(renderer->stats().itemsDrawn, 11);
}

TEST_F(RenderTest, SmallOnScreenUsesTheCoarseMesh) {
    open({320, 180});
    FrameDesc f = plainFrame();
    MeshId sphere = renderer->builtinMesh("sphere");
    f.items.push_back({sphere, trs({0, 0, 2}), nullptr});  // about 40 px in radius
    draw(f);
    long long near = renderer->stats().triangles;
    // Thirty times farther off, the radius shrinks from about 40 px to little more than one, well
    // into the range of the coarse mesh.
    f.items[0].world = trs({0, 0, 60});
    draw(f);
    long long far = renderer->stats().triangles;
    EXPECT_EQ(renderer->stats().itemsDrawn, 1);
    EXPECT_LT(far, near / 2);
}

TEST_F(RenderTest, TextureOffsetMovesTheTexture) {
    open({80, 80});
    FrameDesc f = plainFrame();
    f.camera.position = {0, 0, -1.2f};
    // Full ambient light and no sun leave every face evenly lit, so differences between the
    // pictures come from the texture alone.
    f.ambient = glm::vec3(1);
    f.sun.intensity = 0;
    Material m;
    m.texture = "checker";  // 8 x 8 cells, period of two cells
    f.items.push_back({renderer->builtinMesh("box"), trs({0, 0, 0}), &m});
    Image base = draw(f);
    // An eighth of the texture is one cell, which swaps the light and dark cells. A quarter is two
    // cells, one whole period, so that picture must match the first.
    m.setTextureOffset("_MainTex", {0.125f, 0});
    Image oneCell = draw(f);
    m.setTextureOffset("_MainTex", {0.25f, 0});
    Image twoCells = draw(f);
    m.setTextureOffset("_OtherTex", {0.125f, 0});  // another property leaves the main texture alone
    Image other = draw(f);
    EXPECT_GT(compare(base, oneCell, 40).pixelsOver, 1000);
    EXPECT_EQ(compare(base, twoCells, 3).pixelsOver, 0);
    // The main offset is still 0.25 here, so setting an offset under another name must leave the
    // picture exactly as it was.
    EXPECT_EQ(compare(twoCells, other, 0).pixelsOver, 0);
}

TEST_F(RenderTest, SkyRotationTurnsThePanoramaLikeAHeading) {
    open({96, 64});
    FrameDesc f = plainFrame();
    f.sky.enabled = true;
    f.sky.texture = "sky_panorama";
    f.sun.intensity = 0;  // the sun glow stays put in the world; only the panorama turns
    f.camera.rotation = euler(-15, 0);
    Image still = draw(f);
    // A full turn must bring the sky back to where it was, with no seam or jump at the wrap.
    f.sky.rotation = 360;
    EXPECT_EQ(compare(still, draw(f), 2).pixelsOver, 0);
    f.sky.rotation = 90;
    Image turned = draw(f);
    EXPECT_GT(compare(still, turned, 6).pixelsOver, 100);
    // Turning the sky by 90 and looking 90 further round shows the unturned view.
    f.camera.rotation = euler(-15, 90);
    EXPECT_EQ(compare(still, draw(f), 2).pixelsOver, 0);
}

TEST_F(RenderTest, ATurningSkyCarriesItsCloudsRoundAndLeavesTheSunWhereItIs) {
    open({96, 64});
    FrameDesc f = plainFrame();
    f.sky.enabled = true;
    f.camera.rotation = euler(-35, 0);
    f.sun.direction = -glm::normalize(glm::vec3(0.2f, 0.6f, -1.0f));  // the disc in view
    // Drawn before any clouds are set. This picture serves twice: turned by 90 it must not change,
    // and with clouds added it must.
    Image clear = draw(f);
    f.sky.rotation = 90;
    EXPECT_EQ(compare(clear, draw(f), 2).pixelsOver, 0) << "the sun and the gradient are the world's";
    f.sky.clouds = 0.5f;
    f.sky.rotation = 0;
    Image still = draw(f);
    // An assertion, because the turning checks below say nothing unless there are clouds in view
    // to turn.
    ASSERT_GT(compare(clear, still, 10).pixelsOver, 200) << "the deck shows";
    f.sky.rotation = 90;
    EXPECT_GT(compare(still, draw(f), 10).pixelsOver, 200) << "the deck turns with the sky";
    f.sky.rotation = 360;
    EXPECT_EQ(compare(still, draw(f), 2).pixelsOver, 0);
}

// Grass (anything with a draw distance) sinks into the ground over the end of its reach instead
// of popping out of sight; Medium reaches a share of it, Low draws none.
TEST_F(RenderTest, SmallSceneryShrinksTowardItsDrawDistanceThenGoes) {
    open({96, 64});
    FrameDesc f = plainFrame();
    Material grass;
    grass.color = {0.4f, 0.8f, 0.3f, 1};
    grass.setFloat("_DrawDistance", 100);
    f.ambient = glm::vec3(1);
    // Counts the pixels covered by a box at the given distance. Its size grows with the distance,
    // 15 m at 50 and 27 m at 90, so it would fill the same part of the picture each time; a lower
    // count can only come from the shrinking.
    auto coverAt = [&](float distance, Quality q) {
        renderer->setQuality(profileFor(q));
        f.items = {{renderer->builtinMesh("box"),
                    trs({0, 0, distance}, glm::quat(1, 0, 0, 0), glm::vec3(distance * 0.3f)), &grass}};
        Image img = draw(f);
        int lit = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) lit += img.at(x, y).g > 40;
        return lit;
    };
    // Both at High, which reaches the full 100 m: 50 is well inside, while 90 lies in the last
    // stretch where the box is sinking.
    const int near = coverAt(50, Quality::High), sinking = coverAt(90, Quality::High);
    EXPECT_GT(near, 200);
    EXPECT_NEAR(coverAt(65, Quality::High), near, near / 10) << "full height until the last share of its reach";
    EXPECT_LT(sinking, near * 2 / 3);
    EXPECT_GT(sinking, 0);
    EXPECT_EQ(coverAt(101, Quality::High), 0);
    // Medium takes 0.7 of the draw distance, 70 m out of 100, so at 75 the box is gone, though
    // High would still draw it there.
    EXPECT_EQ(coverAt(75, Quality::Medium), 0) << "Medium reaches 70 m";
    EXPECT_EQ(coverAt(20, Quality::Low), 0);
    renderer->setQuality({});
}

TEST_F(RenderTest, BlendedMeshesDrawAfterTheOpaqueWorld) {
    open({64, 64});
    FrameDesc f = plainFrame();
    f.camera.position = {0, 0, -5};
    f.ambient = glm::vec3(1);
    f.sun.intensity = 0;
    Material glass, wall;
    glass.color = {1, 0, 0, 0.5f};
    wall.color = {0, 0, 1, 1};
    glass.setFloat("_Emission", 1);  // unlit: the picture holds the plain colours
    wall.setFloat("_Emission", 1);
    MeshId box = renderer->builtinMesh("box");
    // The glass comes first in the list and nearer to the camera; the wall must still show through it.
    f.items.push_back({box, trs({0, 0, 0}), &glass});
    // Scaled by 4 and centred at z = 3, the wall has its front at z = 1, behind the glass, and is
    // wide enough to fill the space around the middle pixel.
    f.items.push_back({box, trs({0, 0, 3}, glm::quat(1, 0, 0, 0), glm::vec3(4)), &wall});
    Image img = draw(f);
    Rgba8 c = img.at(32, 32);
    // Half red glass over a blue wall gives 0.5 * 255, about 128, in both channels. Drawn in list
    // order, the glass would blend with black instead, and the wall would then be hidden behind it
    // or paint over it.
    EXPECT_NEAR(c.r, 128, 12);
    EXPECT_NEAR(c.b, 128, 12);
}

TEST_F(RenderTest, FogFadesDistantMeshesToTheFogColour) {
    open({64, 64});
    FrameDesc f = plainFrame();
    f.fog.enabled = true;
    f.fog.color = {0, 1, 0};
    f.fog.start = 10;
    f.fog.density = 0.02f;
    // The far box stands at 600 m; with a nearer far plane it would be clipped away and the pixel
    // would be black instead of fog-coloured.
    f.camera.farClip = 2000;
    f.ambient = glm::vec3(1);
    f.sun.intensity = 0;
    Material white;
    white.setFloat("_Emission", 1);
    // At 5 m the box is nearer than the fog's start of 10 m, so it must keep its own white.
    f.items.push_back({renderer->builtinMesh("box"), trs({0, 0, 5}), &white});
    Rgba8 nearPixel = draw(f).at(32, 32);
    // Scaled up by 100 so it still covers the middle pixel. Its front is at 550 m, which leaves
    // 540 m of fog in front of it.
    f.items[0].world = trs({0, 0, 600}, glm::quat(1, 0, 0, 0), glm::vec3(100));
    Rgba8 farPixel = draw(f).at(32, 32);
    EXPECT_GT(nearPixel.r, 240);
    EXPECT_LT(farPixel.r, 10);
    EXPECT_GT(farPixel.g, 245);
}

// Where a world point lands in a picture drawn with the frame's camera (top row first).
glm::ivec2 pixelOf(const FrameDesc& f, glm::ivec2 viewport, glm::vec3 p) {
    glm::vec4 c = f.camera.viewProjection(static_cast<float>(viewport.x) / static_cast<float>(viewport.y)) *
                  glm::vec4(p, 1.0f);
    // The divide by w is only meaningful for points in front of the camera, so callers pass points
    // they know to be in view.
    glm::vec2 ndc = glm::vec2(c) / c.w;
    // Takes -1..1 to pixels and turns y over, because image rows run down. In a 240 px square, (0,
    // 0) gives pixel (120, 120), and a y of 0.5 gives row (0.5 - 0.25) * 240 = 60.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.x)),
            static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(viewport.y))};
}

// Runs from 0 to 765. Enough for comparing light with shade here, as the sunlit and shaded spots
// share one material.
int brightness(Rgba8 c) { return c.r + c.g + c.b; }

// The ground seen from above, the player 12 m over it and a tree-sized box 14 m to its side:
// the player's shadow falls down the sun's ray at every quality; the tree's only with the map.
class SunShadowTest : public RenderTest, public ::testing::WithParamInterface<GraphicsApi> {};

TEST_P(SunShadowTest, FallDownTheRaysOfWhatStandsNearThePlayer) {
    open({240, 240}, GetParam());
    FrameDesc f = plainFrame();
    f.camera.position = {0, 60, -10};
    f.camera.rotation = euler(80, 0);
    f.sun.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f));
    f.sun.intensity = 1;
    f.ambient = glm::vec3(0.3f);
    Material ground, dark;
    ground.color = {0.6f, 0.6f, 0.6f, 1};
    dark.color = {0.2f, 0.2f, 0.2f, 1};
    const glm::vec3 player(0, 12, 0), tree(-14, 3, 6);
    f.items.push_back({renderer->builtinMesh("plane"), trs({0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(40)), &ground});
    f.items.push_back({renderer->builtinMesh("box"), trs(player, glm::quat(1, 0, 0, 0), glm::vec3(2, 0.5f, 2)), &dark});
    f.items.push_back({renderer->builtinMesh("box"), trs(tree, glm::quat(1, 0, 0, 0), glm::vec3(2, 6, 2)), &dark});
    // Only the player is listed. The tree is an ordinary item, so whether it throws a shadow
    // depends on the shadow map.
    f.shadowCasters.push_back(player);
    // The sun's direction scaled until y is -1, here (0.3, -1, 0.2), so multiplying it by a height
    // gives the way down to the ground.
    const glm::vec3 down = f.sun.direction / -f.sun.direction.y;  // one metre down along the ray
    // (0, 12, 0) plus 12 steps down the ray is (3.6, 0, 2.4): on the ground and not straight below
    // the player.
    const glm::vec3 playerSpot = player + down * player.y;
    // Starts 5.5 m up in the box and lands at (-12.35, 0, 7.1). The box ends at x = -13, so the
    // point is open ground beside its foot.
    const glm::vec3 treeSpot = tree + glm::vec3(0, 2.5f, 0) + down * 5.5f;  // under the box's upper part
    const glm::vec3 open(8, 0, 10);  // sunlit ground away from both
    struct Case {
        const char* name;
        int shadowMap;
        bool treeCasts;
    } cases[] = {{"shadow map", 512, true}, {"blob", 0, false}};
    for (const Case& c : cases) {
        QualityProfile q;
        // A size of 0 turns the map off. The player's shadow is then a blob drawn for the listed
        // casters, and the tree gets none.
        q.shadowMap = c.shadowMap;
        renderer->setQuality(q);
        Image img = draw(f);
        keepShot(img, std::string("sun_shadow_") + (c.shadowMap ? "map.png" : "blob.png"));
        auto at = [&](glm::vec3 p) {
            glm::ivec2 px = pixelOf(f, viewport, p);
            return brightness(img.at(px.x, px.y));
        };
        // Sunlit ground from the same picture is the measure, so the limits hold whatever the
        // overall brightness of a quality level. Shade must be below three quarters of it, open
        // ground above nine tenths.
        const int lit = at(open);
        EXPECT_LT(at(playerSpot), lit * 3 / 4) << c.name << ": the player's shadow";
        if (c.treeCasts) {
            EXPECT_LT(at(treeSpot), lit * 3 / 4) << c.name << ": the tree's shadow";
        } else {
            EXPECT_GT(at(treeSpot), lit * 9 / 10) << c.name;
        }
        // This point, (9.6, 0, -3.6), guards against a shadow that is dark in the right place but
        // spread far too wide.
        EXPECT_GT(at(playerSpot + glm::vec3(6, 0, -6)), lit * 9 / 10) << c.name << ": beside the shadow";
    }
    // No player, no shadow.
    renderer->setQuality({});
    // The player's box stays in the scene and only its entry in the list goes; the spot must then
    // be as bright as open ground.
    f.shadowCasters.clear();
    Image img = draw(f);
    glm::ivec2 spot = pixelOf(f, viewport, playerSpot), lit = pixelOf(f, viewport, open);
    EXPECT_GT(brightness(img.at(spot.x, spot.y)), brightness(img.at(lit.x, lit.y)) * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(DesktopAndGles, SunShadowTest, ::testing::Values(GraphicsApi::Desktop, GraphicsApi::Gles),
                         [](const ::testing::TestParamInfo<GraphicsApi>& i) {
                             // Becomes the last part of the test's name, so a failure shows which
                             // of the two contexts it came from. The names must differ from each
                             // other.
                             return i.param == GraphicsApi::Gles ? std::string("Gles") : std::string("Desktop");
                         });

// The ground takes the player's shadow wherever it is seen from: near the camera (the
// meadow's flowers drawn) and from farther off, where the ground's cheaper program draws it.
TEST_P(SunShadowTest, FallsOnTheGroundNearAndFarFromTheCamera) {
    open({240, 240}, GetParam());
    Heightfield flat;
    // 81 samples make 80 cells of 5 m, so the field is 400 m wide and the player at (200, 200)
    // stands over its middle.
    flat.columns = flat.rows = 81;
    flat.spacingX = flat.spacingZ = 5;
    flat.heights.assign(81 * 81, 0.0f);
    TerrainStyle style;
    style.chunkCells = 16;
    TerrainId ground = renderer->createTerrain(flat, style);
    ASSERT_NE(ground, kInvalidId);
    FrameDesc f = plainFrame();
    f.terrains.push_back({ground, {0, 0, 0}, nullptr});
    f.sun.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f));
    f.sun.intensity = 1;
    f.ambient = glm::vec3(0.3f);
    f.camera.farClip = 1000;
    Material dark;
    dark.color = {0.2f, 0.2f, 0.2f, 1};
    const glm::vec3 player(200, 12, 200);
    f.items.push_back({renderer->builtinMesh("box"), trs(player, glm::quat(1, 0, 0, 0), glm::vec3(6, 1, 6)), &dark});
    f.shadowCasters.push_back(player);
    // The foot of the ray through the player: 12 m down gives (203.6, 0, 202.4).
    const glm::vec3 spot = player + f.sun.direction / -f.sun.direction.y * player.y;
    struct Case {
        const char* name;
        glm::vec3 camera;
        // The far cameras stand 110 m up and 180 m back from the spot, so a pitch of atan(110 /
        // 180), about 31.4 degrees, puts it in the middle of the picture. The narrow field of view
        // enlarges it enough to read from 211 m away.
        float pitch, fieldOfView;
        int shadowMap;
    } cases[] = {
        {"near, shadow map", {200, 70, 190}, 80, 60, 512},
        {"near, blob", {200, 70, 190}, 80, 60, 0},
        // The chunk under the player is more than 170 m off: beyond the flowers' reach.
        {"far, shadow map", {spot.x, 110, spot.z - 180}, 31.4f, 16, 512},
        {"far, blob", {spot.x, 110, spot.z - 180}, 31.4f, 16, 0},
    };
    for (const Case& c : cases) {
        f.camera.position = c.camera;
        f.camera.rotation = euler(c.pitch, 0);
        f.camera.fieldOfView = c.fieldOfView;
        QualityProfile q;
        q.shadowMap = c.shadowMap;
        renderer->setQuality(q);
        Image img = draw(f);
        auto at = [&](glm::vec3 p) {  // a 3 x 3 mean: the ground's grain stays out of it
            glm::ivec2 px = pixelOf(f, viewport, p);
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) sum += brightness(img.at(px.x + dx, px.y + dy));
            return sum / 9;
        };
        // Nine metres along x is clear of the shadow of a box that reaches 3 m to each side of its
        // centre.
        const int lit = at(spot + glm::vec3(9, 0, 0));
        // The ground must be bright to begin with, or the comparison on the next line would rest
        // on a few steps of near black.
        EXPECT_GT(lit, 60) << c.name;
        EXPECT_LT(at(spot), lit * 3 / 4) << c.name;
    }
}

// The valley haze: of two like boxes at the same distance, the one down at the haze's base
// fades further into the fog colour; the base follows its slope along z.
TEST_F(RenderTest, ValleyHazeLiesThickestLowDown) {
    open({64, 64});
    FrameDesc f = plainFrame();
    f.fog.enabled = true;
    f.fog.color = {0, 1, 0};
    // The even fog is off, so any green in the picture comes from the height haze alone.
    f.fog.density = 0;
    f.fog.heightDensity = 0.01f;
    f.fog.falloff = 20;
    f.camera.farClip = 2000;
    f.camera.position = {0, 100, 0};
    Material white;
    white.setFloat("_Emission", 1);
    f.items.push_back({renderer->builtinMesh("box"), trs({0, 0, 0}), &white});
    // Returns how far the box has faded. A white box has equal green and red and gives 0; one
    // wholly lost in the green fog gives 255.
    auto greenAt = [&](glm::vec3 box, float base, float slope) {
        f.fog.base = base;
        // The haze's base at a point is base + slope * z. With 100 and 0.5, it lies at 200 when z
        // is 200, the height of the high box.
        f.fog.slope = slope;
        f.items[0].world = trs(box, glm::quat(1, 0, 0, 0), glm::vec3(30));
        // Turns the camera to the box so that the middle pixel always shows it. The left-handed
        // form matches cameras that look along +z.
        f.camera.rotation = glm::quatLookAtLH(glm::normalize(box - f.camera.position), glm::vec3(0, 1, 0));
        Rgba8 c = draw(f).at(32, 32);
        return c.g - c.r;
    };
    // The camera is 100 m up, so the boxes lie 100 m below and 100 m above it, both about 224 m
    // off; only the height of the air between differs.
    const int low = greenAt({0, 0, 200}, 0, 0), high = greenAt({0, 200, 200}, 0, 0);
    EXPECT_GT(low, high + 40) << "low " << low << ", high " << high;
    // The base rising 0.5 m per metre along z reaches the high box: it fades like the low one did.
    EXPECT_GT(greenAt({0, 200, 200}, 100, 0.5f), high + 40);
    f.fog.heightDensity = 0;
    EXPECT_LT(greenAt({0, 0, 200}, 0, 0), 5) << "no haze: the box stays white";
}

TEST_F(RenderTest, UnknownNamesAreReported) {
    open({32, 32});
    LogCapture log;
    EXPECT_EQ(renderer->builtinMesh("teapot"), kInvalidId);
    EXPECT_TRUE(log.contains(LogLevel::Error, "teapot"));
    FrameDesc f = plainFrame();
    Material m;
    m.texture = "no_such_texture";
    f.items.push_back({renderer->builtinMesh("box"), trs({0, 0, 3}), &m});
    // Drawn twice on purpose: the count below must still be one, so the renderer has to remember
    // which names it has already reported.
    draw(f);
    draw(f);
    auto mentions = std::count_if(log.lines().begin(), log.lines().end(),
                                  [](const LogLine& l) { return l.text.find("no_such_texture") != std::string::npos; });
    EXPECT_EQ(mentions, 1);  // once, not every frame
}

TEST_F(RenderTest, ShaderErrorsNameTheProgram) {
    open({32, 32});
    LogCapture log;
    // Only the fragment source uses an undeclared name. The log must therefore blame that stage
    // and give the program's name, and no program may be returned.
    auto broken = ShaderProgram::build("broken_test", "void main() { gl_Position = vec4(0.0); }",
                                       "out vec4 c; void main() { c = undefinedThing; }", false);
    EXPECT_EQ(broken, nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "broken_test (fragment) failed to compile"));
}

TEST_F(RenderTest, TerrainChunksAreCulledAndCoarsenWithDistance) {
    open({160, 90});
    TerrainRecipe recipe;
    // 129 samples over 1280 m make 128 cells of 10 m, divided into 4 x 4 chunks of 32 cells.
    recipe.resolution = 129;
    recipe.size = 1280;
    recipe.heightScale = 200;
    TerrainId t = renderer->createTerrain(TerrainGenerator::generate(recipe));
    ASSERT_NE(t, kInvalidId);
    FrameDesc f = plainFrame();
    f.terrains.push_back({t, {0, 0, 0}, nullptr});
    // From the middle, looking along +z with a narrow view: the chunks behind are culled.
    f.camera.position = {640, 300, 640};
    f.camera.rotation = euler(20, 0);
    f.camera.fieldOfView = 40;
    f.camera.farClip = 3000;
    draw(f);
    int visible = renderer->stats().terrainChunksDrawn;
    // Half of full detail, the limit below, is 16384 triangles, what eight chunks cost
    // undiminished. With eight or more in view the far ones must therefore use coarser meshes.
    long long triangles = renderer->stats().triangles;
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, 12);  // of 4 x 4
    // Full detail everywhere would be 2 * 128 * 128 triangles for the whole field.
    EXPECT_LT(triangles, 2 * 128 * 128 / 2);
    // The terrain now lies below and behind the view, so no chunk may be drawn although the
    // terrain is still in the frame.
    f.camera.rotation = euler(-30, 180);  // looking up and away
    draw(f);
    EXPECT_EQ(renderer->stats().terrainChunksDrawn, 0);
}

// The render system draws what components say, through the scene walker.
class RenderSystemTest : public RenderTest {
protected:
    void SetUp() override {
        // Registered before a test adds its first component, so the component types are known to
        // the engine by then.
        registerRenderTypes(TypeRegistry::instance());
        open({200, 120});
        renderer.reset();  // the system brings its own
        system = RenderSystem::install(engine, platform->window());
        ASSERT_NE(system, nullptr);
    }
    // Runs before the members are destroyed, so the system is taken out while its engine and the
    // window's GL context both still exist.
    void TearDown() override { RenderSystem::uninstall(engine); }
    Object* make(const std::string& name, Vec3 position, Vec3 euler = Vec3(0)) {
        Object* o = engine.createObject(name);
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        return o;
    }
    Engine engine{EngineConfig{std::filesystem::path(), 1}};
    // Not owned here: install() hands it out, and it must not be used after uninstall().
    RenderSystem* system = nullptr;
};

TEST_F(RenderSystemTest, DrawsTheSceneOfComponents) {
    Object* eye = make("Eye", {0, 8, -20}, {12, 0, 0});
    // The tag marks which camera the scene is seen through.
    eye->setTag("MainCamera");
    eye->addComponent<Camera>()->setFarClipPlane(600);
    make("Sun", {0, 0, 0}, {50, -30, 0})->addComponent<Light>();
    Object* sky = make("Sky", {0, 0, 0});
    sky->addComponent<Skybox>();
    sky->addComponent<RenderSettings>()->setFogDensity(0.004f);
    Terrain* ground = make("Ground", {-100, -10, 0})->addComponent<Terrain>();
    TerrainRecipe recipe;
    recipe.resolution = 33;
    recipe.size = 200;
    recipe.heightScale = 25;
    recipe.slope = 0;
    ground->setRecipe(recipe);
    for (int i = 0; i < 5; ++i) {
        // Staggered so that all five show: x runs from -10 to 10 in steps of 5, and z from 10 to
        // 58 in steps of 12.
        Object* ring = make("Ring" + std::to_string(i), {static_cast<float>(i - 2) * 5, 8, 10 + i * 12.0f});
        ring->transform().setLocalScale(Vec3(6));
        auto* r = ring->addComponent<MeshRenderer>();
        r->setMesh("torus");
        r->setColor({1, 0.8f, 0.1f, 1});
        r->setFloat("_Emission", 0.4f);
    }
    auto* crate = make("Crate", {-4, 3, 0}, {0, 35, 0})->addComponent<MeshRenderer>();
    crate->material().texture = "checker";
    crate->object().transform().setLocalScale(Vec3(3));
    Object* hidden = make("Hidden", {0, 8, 0});
    hidden->addComponent<MeshRenderer>()->setColor({1, 0, 1, 1});
    // Bright magenta and right in front of the camera, so if an inactive object were drawn, both
    // the count and the stored picture would show it.
    hidden->setActive(false);

    glm::ivec2 seen{0};
    // Called during draw() with the drawable's size. Keeping that size in seen proves both that
    // the call came and that it carried the right numbers.
    system->addOverlaySource([&](Overlay& o, glm::ivec2 viewport) {
        seen = viewport;
        OverlayQuad q;
        q.rect = {static_cast<float>(viewport.x) - 40, 10, 30, 30};
        q.sprite = "icon_pause";
        o.add(q);
    });
    std::string shot = (std::filesystem::temp_directory_path() / "ws_render_system_shot.png").string();
    // Clears away a file from an earlier run, so one that loads below must have been written by
    // this draw.
    std::filesystem::remove(shot);
    // Only asks for the picture; the file is written by the draw() that follows, so the request
    // has to come first.
    system->requestScreenshot(shot);
    system->draw(engine);
    EXPECT_EQ(seen, glm::ivec2(200, 120));
    EXPECT_EQ(system->stats().itemsDrawn, 6);  // five rings and the crate; the hidden one is not drawn
    EXPECT_GT(system->stats().terrainChunksDrawn, 0);
    std::optional<Image> written = Image::loadPng(shot);
    std::filesystem::remove(shot);
    ASSERT_TRUE(written.has_value());
    expectMatchesReference(*written, "components.png");
    system->present();

    // Changing the heights rebuilds the drawn terrain.
    Heightfield flat;
    // Two samples a side make a single cell, the smallest field there is, and so exactly one
    // chunk. The old recipe's terrain must be gone for the count to be 1.
    flat.columns = flat.rows = 2;
    flat.spacingX = flat.spacingZ = 200;
    flat.heights = {0, 0, 0, 0};
    ground->setHeightfield(flat);
    system->draw(engine);
    EXPECT_EQ(system->stats().terrainChunksDrawn, 1);
}

// A meadow's grass field: its patches drawn together in a draw or two, and a field wholly out
// of reach not even looked into.
TEST_F(RenderSystemTest, AGrassFieldIsDrawnInOneGoAndLeftAloneOutOfReach) {
    // The process number keeps test runs going on at the same time out of each other's
    // directories.
    const auto dir = std::filesystem::temp_directory_path() / ("ws_grass_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the scene is loaded. A field of 48 x 48 m in patches of 8 m gives 6 x 6 = 36 patches.
    std::ofstream(dir / "scenes/Meadow.json") << R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "position": [0, 4, -12], "euler": [12, 0, 0], "components": [{"type": "Camera"}]},
      {"name": "Sun", "euler": [50, -30, 0], "components": [{"type": "Light"}]},
      {"name": "Grass", "position": [0, 0, 20], "components": [{"type": "GrassField", "size": [48, 48], "patch": 8,
         "drawDistance": 200, "material": {"color": "#5c9a38"}}]}]})";
    Engine meadow{EngineConfig{dir, 1}};
    ASSERT_TRUE(meadow.loadSceneNow("Meadow"));
    // This scene needs its own engine, because the config names the directory scenes are loaded
    // from; the fixture's window is shared.
    RenderSystem* drawn = RenderSystem::install(meadow, platform->window());
    ASSERT_NE(drawn, nullptr);
    drawn->draw(meadow);
    EXPECT_GT(drawn->stats().itemsDrawn, 10);
    EXPECT_LE(drawn->stats().drawCalls, 3) << "the patches go in one instanced draw, two with the far mesh";
    // Some 2000 m from the grass, ten times its draw distance of 200.
    meadow.findObject("Eye")->transform().setPosition({0, 4, -2000});
    drawn->draw(meadow);
    EXPECT_EQ(drawn->stats().itemsDrawn, 0);
    EXPECT_EQ(drawn->stats().itemsCulled, 0) << "nothing handed over to be culled one by one";
    // The local engine ends with this test, so its system is taken out here; TearDown() only sees
    // to the fixture's own.
    RenderSystem::uninstall(meadow);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheOverlayShows) {
    // At z = 5 the crate would be in plain view of a camera at the origin, so nothing but the lack
    // of a camera keeps it from being drawn.
    make("Crate", {0, 0, 5})->addComponent<MeshRenderer>();
    system->addOverlaySource([](Overlay& o, glm::ivec2) {
        OverlayQuad q;
        q.rect = {0, 0, 10, 10};
        q.color = {0, 1, 0, 1};
        o.add(q);
    });
    system->draw(engine);
    // Read back before any present(), while the frame is still in the buffer.
    Image img = system->capture();
    EXPECT_EQ(system->stats().itemsDrawn, 0);
    // A point well away from the quad must be black: the frame is cleared even without a camera.
    EXPECT_EQ(img.at(100, 20).r, 0);
    EXPECT_EQ(img.at(100, 20).g, 0);
    EXPECT_EQ(img.at(5, 115).g, 255);  // bottom-left corner: the quad
}

}  // namespace
}  // namespace ws
