#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Heightfield.h"
#include "engine/render/Material.h"
#include "engine/render/TerrainGenerator.h"
#include "engine/render/TerrainMesh.h"

namespace ws {

class TypeRegistry;

// A heightfield ground whose grid corner sits at the object's position (its
// rotation and scale are not applied). Heights come from a grey PNG in the
// content folder (heightmap, with size and heightScale) or, without one, from
// the recipe fields. The same heights feed the renderer and the terrain
// collider: read them with heightfield().
// Content fields: heightmap, seed, resolution, size, heightScale, frequency,
// octaves, ridges, slope, snowLine, rockSlope, the ground's colours (grassColor,
// dryColor higher up, rockColor, snowColor), material (tint) and drawnFlats (each
// [x0, z0, x1, z1, y] in world metres: grid samples inside are drawn at height y; the
// collider keeps the heights).
class Terrain : public Component {
public:
    // Made on first use, headless or not.
    const Heightfield& heightfield();
    // The heights drawn: heightfield() with each of drawnFlats' rectangles levelled, so a
    // meadow whose slab collider stands in deeper ground is drawn as this ground's own.
    const Heightfield& drawnHeightfield();
    // Heights from code; replaces whatever the fields would make.
    void setHeightfield(Heightfield field);
    // Bumped whenever the heights change, so copies (GPU meshes, colliders) know to rebuild.
    unsigned version() const { return version_; }

    // World height of the surface under (x, z) of `world`; the edge height outside the grid.
    float heightAt(const Vec3& world);

    // The ground's own colour under (x, z) of `world` (the grass, rock and snow ramp with its
    // patches, times the tint): the colour of what the ground throws up where it is hit.
    Color groundColorAt(const Vec3& world);

    TerrainRecipe recipe() const;
    void setRecipe(const TerrainRecipe& recipe);
    TerrainStyle style() const;
    // Why the named heightmap cannot be used (outside the content folder, missing, not a
    // usable PNG), or "" when it can or none is named. Checked when content loads.
    std::string heightmapProblem() const;
    // What is wrong with drawnFlats, or "".
    std::string drawnFlatsProblem() const;
    const Material& material() const { return material_; }
    Material& material() { return material_; }

    static void registerType(TypeRegistry& registry);

private:
    void build();

    std::string heightmap_;
    int seed_ = 1;
    int resolution_ = 129;
    float size_ = 1000.0f;
    float heightScale_ = 300.0f;
    float frequency_ = 3.0f;
    int octaves_ = 5;
    float ridges_ = 0.5f;
    float slope_ = 0.5f;
    float snowLine_ = 0.78f;
    float rockSlope_ = 0.30f;
    Color grassColor_{0.30f, 0.45f, 0.18f, 1};
    Color dryColor_{0.46f, 0.48f, 0.30f, 1};
    Color rockColor_{0.47f, 0.44f, 0.40f, 1};
    Color snowColor_{0.86f, 0.88f, 0.92f, 1};
    Material material_;
    std::vector<std::vector<float>> drawnFlats_;
    std::optional<Heightfield> field_;
    std::optional<Heightfield> drawn_;
    unsigned drawnVersion_ = 0;
    unsigned version_ = 1;
    // The height range the colour ramp spans, for the heights of rangeVersion_.
    float low_ = 0, range_ = 0;
    unsigned rangeVersion_ = 0;
};

}  // namespace ws
