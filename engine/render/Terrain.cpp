/*
 * Holds a terrain's content fields and makes its heights from them on demand. heightfield() calls
 * build() when there are none yet, which reads the named heightmap or falls back to the recipe.
 * The drawn copy and the colour range are derived from those heights and kept until version_
 * changes, so code that replaces the heights has to bump it, as setRecipe() and setHeightfield()
 * do. Queries take world positions and subtract the object's position to reach the grid.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialCodec.h"

namespace ws {

namespace {

// Heightmaps are content: a relative path that stays inside the content folder.
bool insideContent(const std::string& path) {
    std::filesystem::path p(path);
    // has_root_name catches a Windows path such as C:maps, which names a drive yet is not
    // absolute.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Compares whole parts, so 'a..b.png' passes, while 'maps/../hill.png' is refused although it
    // would end up inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

TerrainRecipe Terrain::recipe() const {
    TerrainRecipe r;
    r.seed = static_cast<std::uint32_t>(seed_);
    r.resolution = resolution_;
    r.size = size_;
    r.heightScale = heightScale_;
    r.frequency = frequency_;
    r.octaves = octaves_;
    r.ridges = ridges_;
    r.slope = slope_;
    return r;
}

// Clears the heightmap too, or build() would read the picture again in place of the recipe.
// Dropping field_ puts off the work until the next heightfield() call.
void Terrain::setRecipe(const TerrainRecipe& r) {
    heightmap_.clear();
    seed_ = static_cast<int>(r.seed);
    resolution_ = r.resolution;
    size_ = r.size;
    heightScale_ = r.heightScale;
    frequency_ = r.frequency;
    octaves_ = r.octaves;
    ridges_ = r.ridges;
    slope_ = r.slope;
    field_.reset();
    ++version_;
}

TerrainStyle Terrain::style() const {
    TerrainStyle s;
    s.snowLine = snowLine_;
    s.rockSlope = rockSlope_;
    s.lowColor = grassColor_;
    s.highColor = dryColor_;
    s.rockColor = rockColor_;
    s.snowColor = snowColor_;
    s.seed = seed_;
    return s;
}

std::string Terrain::heightmapProblem() const {
    if (heightmap_.empty()) return {};
    if (!insideContent(heightmap_)) return "'" + heightmap_ + "' must be a relative path inside the content folder";
    const std::optional<std::string> bytes = engine().files().read(engine().contentDir() / heightmap_);
    if (!bytes) return "'" + heightmap_ + "': no such file in the content folder";
    if (std::string p = TerrainGenerator::pngProblemOf(*bytes); !p.empty()) return "'" + heightmap_ + "' " + p;
    return {};
}

// Sets field_ on each path, which heightfield() relies on when it dereferences it: a heightmap
// that cannot be used ends in the recipe.
void Terrain::build() {
    if (!heightmap_.empty()) {
        if (!insideContent(heightmap_)) {
            Log::error("Terrain " + object().path() + ": heightmap '" + heightmap_ +
                       "' must be a relative path inside the content folder; using the recipe");
        } else {
            const auto path = engine().contentDir() / heightmap_;
            const std::optional<std::string> bytes = engine().files().read(path);
            if (!bytes) {
                Log::error("Terrain: could not read heights from " + path.string() + ": cannot be read");
            } else if (auto f = TerrainGenerator::fromPng(*bytes, path.string(), size_, heightScale_)) {
                field_ = std::move(*f);
                return;
            }
        }
    }
    TerrainRecipe r = recipe();
    // Caps the work for a recipe: a resolution field of 4097 is made with 2049 samples a side.
    r.resolution = std::clamp(r.resolution, 2, 2049);
    field_ = TerrainGenerator::generate(r);
}

const Heightfield& Terrain::heightfield() {
    if (!field_) build();
    return *field_;
}

const Heightfield& Terrain::drawnHeightfield() {
    const Heightfield& f = heightfield();
    if (drawnFlats_.empty() || !f.valid()) return f;
    if (drawn_ && drawnVersion_ == version_) return *drawn_;
    drawn_ = f;
    const Vec3 origin = transform().position();
    for (const std::vector<float>& r : drawnFlats_) {
        if (r.size() != 5) continue;  // reported when content loads
        // Rounding the low side up and the high side down takes only samples within the rectangle.
        // With samples 7.8125 apart and the origin at 0, x from 10 to 40 gives columns ceil(1.28)
        // = 2 to floor(5.12) = 5. The loops then clip to the grid, and a later rectangle
        // overwrites an earlier one.
        const int c0 = static_cast<int>(std::ceil((r[0] - origin.x) / f.spacingX));
        const int c1 = static_cast<int>(std::floor((r[2] - origin.x) / f.spacingX));
        const int r0 = static_cast<int>(std::ceil((r[1] - origin.z) / f.spacingZ));
        const int r1 = static_cast<int>(std::floor((r[3] - origin.z) / f.spacingZ));
        for (int row = std::max(r0, 0); row <= std::min(r1, f.rows - 1); ++row)
            for (int col = std::max(c0, 0); col <= std::min(c1, f.columns - 1); ++col)
                drawn_->heights[static_cast<size_t>(row) * static_cast<size_t>(f.columns) + static_cast<size_t>(col)] =
                    r[4] - origin.y;
    }
    drawnVersion_ = version_;
    return *drawn_;
}

std::string Terrain::drawnFlatsProblem() const {
    for (size_t i = 0; i < drawnFlats_.size(); ++i) {
        const std::vector<float>& r = drawnFlats_[i];
        const std::string which = "entry " + std::to_string(i + 1);
        if (r.size() != 5) return which + " needs 5 numbers (x0, z0, x1, z1, y), has " + std::to_string(r.size());
        // Written as a negated test so that a NaN corner is refused too.
        if (!(r[0] < r[2] && r[1] < r[3])) return which + " needs x0 < x1 and z0 < z1";
    }
    return {};
}

// A refused field leaves the old heights and version as they were. An accepted one does not touch
// the recipe fields, so recipe() still reports those.
void Terrain::setHeightfield(Heightfield field) {
    if (!field.valid()) {
        Log::error("Terrain " + object().path() + ": ignoring heights that do not fill their grid");
        return;
    }
    field_ = std::move(field);
    ++version_;
}

Color Terrain::groundColorAt(const Vec3& world) {
    const Heightfield& f = heightfield();
    if (!f.valid()) return material_.color;
    // The height range is taken once per version; rangeVersion_ starts at 0 and version_ at 1,
    // which makes the first call compute it.
    if (rangeVersion_ != version_) {
        low_ = f.minHeight();
        range_ = f.maxHeight() - low_;
        rangeVersion_ = version_;
    }
    const Vec3 origin = transform().position();
    const float x = world.x - origin.x, z = world.z - origin.z;
    float nx = 0, ny = 1, nz = 0;
    f.normalAt(x, z, nx, ny, nz);
    // Level ground has no range and would divide by zero, so it takes the bottom of the ramp.
    const float h01 = range_ > 0 ? (f.heightAt(x, z) - low_) / range_ : 0.0f;
    const TerrainStyle s = style();
    const float k = std::clamp(h01, 0.0f, 1.0f);
    // The same patches as the drawn ground: weaker on rock.
    const float rock = TerrainMesh::coverFor(s, k, ny).x;
    // On full rock the patches keep 40% of their strength: a factor of 1.2 becomes 1.08 when rock
    // is 1.
    const float patches = 1.0f + (TerrainMesh::patchesAt(s.seed, x, z) - 1.0f) * (1.0f - 0.6f * rock);
    const Vec3 c = Vec3(TerrainMesh::colorFor(s, k, ny)) * patches;
    return Color(glm::clamp(c * Vec3(material_.color), Vec3(0), Vec3(1)), 1.0f);
}

float Terrain::heightAt(const Vec3& world) {
    Vec3 origin = transform().position();
    return origin.y + heightfield().heightAt(world.x - origin.x, world.z - origin.z);
}

// The two checks pass on the text of the problem methods, where an empty string means nothing is
// wrong.
void Terrain::registerType(TypeRegistry& registry) {
    registry.add<Terrain>("Terrain")
        .field("heightmap", &Terrain::heightmap_)
        .field("seed", &Terrain::seed_)
        .field("resolution", &Terrain::resolution_).range(2, 4097)
        .field("size", &Terrain::size_).positive(1e5)
        .field("heightScale", &Terrain::heightScale_).range(0, 1e5)
        .field("frequency", &Terrain::frequency_).range(0, 1e3)
        .field("octaves", &Terrain::octaves_).range(1, 16)
        .field("ridges", &Terrain::ridges_).range(0, 1)
        .field("slope", &Terrain::slope_)
        .field("snowLine", &Terrain::snowLine_)
        .field("rockSlope", &Terrain::rockSlope_)
        .field("grassColor", &Terrain::grassColor_)
        .field("dryColor", &Terrain::dryColor_)
        .field("rockColor", &Terrain::rockColor_)
        .field("snowColor", &Terrain::snowColor_)
        .field("material", &Terrain::material_)
        .field("drawnFlats", &Terrain::drawnFlats_)
        .check("heightmap", [](const Terrain& t) { return t.heightmapProblem(); })
        .check("drawnFlats", [](const Terrain& t) { return t.drawnFlatsProblem(); });
}

}  // namespace ws
