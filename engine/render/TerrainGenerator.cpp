/*
 * Makes a Heightfield either from a recipe's noise or from a grey picture. generate() sums octaves
 * of Perlin noise and tilts the result; loadPng() reads a file and hands the bytes to fromPng(),
 * which checks the header, decodes to 16 bits and scales. pngProblem() and pngProblemOf() test a
 * picture in the same way but keep nothing, returning a message or an empty string.
 */
#include "engine/render/TerrainGenerator.h"

#include "engine/core/FileSource.h"

#include <stb/stb_image.h>
#include <stb/stb_perlin.h>

#include <cmath>

#include "engine/core/Log.h"

namespace ws {

namespace {

constexpr int kMaxHeightmapSide = 4097;

// stb_perlin's seed picks one of 256 tables; the rest of the seed moves the sample window.
float seedOffset(std::uint32_t seed, int axis) {
    // Unsigned arithmetic wraps, so this is defined for every seed. The axis term gives x and z
    // separate offsets, each between 0 and 10006 * 0.731 = 7314.4.
    std::uint32_t h = seed * 2654435761u + static_cast<std::uint32_t>(axis) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h % 10007u) * 0.731f;
}

}  // namespace

Heightfield TerrainGenerator::generate(const TerrainRecipe& r) {
    Heightfield hf;
    int n = std::max(2, r.resolution);
    hf.columns = hf.rows = n;
    // n samples have n - 1 gaps between them: a size of 1000 with 129 samples puts them 7.8125
    // apart.
    hf.spacingX = hf.spacingZ = r.size / static_cast<float>(n - 1);
    hf.heights.resize(static_cast<size_t>(n) * n);
    const float ox = seedOffset(r.seed, 0), oz = seedOffset(r.seed, 1);
    const int table = static_cast<int>(r.seed & 255u);
    const float ridges = std::clamp(r.ridges, 0.0f, 1.0f);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            float u = static_cast<float>(col) / (n - 1), v = static_cast<float>(row) / (n - 1);
            float x = u * r.frequency + ox, z = v * r.frequency + oz;
            float amp = 0.5f, freq = 1.0f, smooth = 0, ridged = 0;
            for (int o = 0; o < r.octaves; ++o) {
                // The third coordinate, 0.5, 1.5 and so on, gives each octave its own layer of the
                // noise.
                float p = stb_perlin_noise3_seed(x * freq, z * freq, 0.5f + o, 0, 0, 0, table);
                smooth += amp * (p * 0.5f + 0.5f);
                // |p| is smallest where the noise changes sign, so q peaks there in creases, and
                // squaring it narrows them.
                float q = 1.0f - std::abs(p);
                ridged += amp * q * q;
                amp *= 0.5f;
                freq *= 2.0f;
            }
            float noise = smooth + (ridged - smooth) * ridges;  // roughly 0..1
            float tilt = r.slope * (1.0f - v);
            // The slope shares the height between noise and a ramp that falls from row 0 to the
            // last row. With slope 0.5, noise 0.6 and heightScale 300, row 0 gets (0.3 + 0.5) *
            // 300 = 240 and the last row 0.3 * 300 = 90.
            float h = (noise * (1.0f - r.slope) + tilt) * r.heightScale;
            hf.heights[static_cast<size_t>(row) * n + col] = h;
        }
    }
    return hf;
}

std::string TerrainGenerator::pngProblem(const std::string& path) {
    const std::optional<std::string> bytes = PlainFileSource().read(path);
    return bytes ? pngProblemOf(*bytes) : "cannot be read";
}

std::optional<Heightfield> TerrainGenerator::loadPng(const std::string& path, float size, float heightScale) {
    const std::optional<std::string> bytes = PlainFileSource().read(path);
    if (!bytes) {
        Log::error("Terrain: could not read heights from " + path + ": cannot be read");
        return std::nullopt;
    }
    return fromPng(*bytes, path, size, heightScale);
}

namespace {
const stbi_uc* bytesOf(std::string_view b) { return reinterpret_cast<const stbi_uc*>(b.data()); }
// stb takes the length as an int, so a larger size is capped rather than turning negative.
int lengthOf(std::string_view b) { return static_cast<int>(std::min<size_t>(b.size(), 0x7fffffff)); }

// What the header alone shows wrong with a heightmap; empty if nothing.
std::string headerProblem(std::string_view bytes) {
    int w = 0, h = 0, channels = 0;
    // The header first: a huge image is refused before anything is allocated for it.
    if (!stbi_info_from_memory(bytesOf(bytes), lengthOf(bytes), &w, &h, &channels)) {
        return std::string("not a readable image (") + stbi_failure_reason() + ")";
    }
    if (w < 2 || h < 2) return "is " + std::to_string(w) + "x" + std::to_string(h) + ", under the 2x2 of a heightfield";
    if (w > kMaxHeightmapSide || h > kMaxHeightmapSide) {
        return "is " + std::to_string(w) + "x" + std::to_string(h) + ", over " + std::to_string(kMaxHeightmapSide) +
               " on a side";
    }
    return {};
}
}  // namespace

std::string TerrainGenerator::pngProblemOf(std::string_view bytes) {
    if (std::string problem = headerProblem(bytes); !problem.empty()) return problem;
    int w = 0, h = 0, channels = 0;
    // A good header can sit on damaged data, so the whole picture is decoded and then dropped.
    stbi_us* data = stbi_load_16_from_memory(bytesOf(bytes), lengthOf(bytes), &w, &h, &channels, 1);
    if (!data) return std::string("cannot be decoded (") + stbi_failure_reason() + ")";
    stbi_image_free(data);
    return {};
}

std::optional<Heightfield> TerrainGenerator::fromPng(std::string_view bytes, const std::string& path, float size,
                                                     float heightScale) {
    // The header is checked before anything is allocated; the image is decoded once.
    if (std::string problem = headerProblem(bytes); !problem.empty()) {
        Log::error("Terrain: could not read heights from " + path + ": " + problem);
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for one channel, so data holds w * h values whatever channels
    // reports. Once it is non-null it must be freed on every way out.
    stbi_us* data = stbi_load_16_from_memory(bytesOf(bytes), lengthOf(bytes), &w, &h, &channels, 1);
    if (!data) {
        Log::error("Terrain: could not read heights from " + path + ": cannot be decoded (" + stbi_failure_reason() +
                   ")");
        return std::nullopt;
    }
    if (w < 2 || h < 2) {
        stbi_image_free(data);
        Log::error("Terrain: " + path + " is too small for a heightfield");
        return std::nullopt;
    }
    Heightfield hf;
    hf.columns = w;
    hf.rows = h;
    // Both sides come out size long even when the picture is not square: 513 by 257 pixels at size
    // 1000 are spaced 1.953 and 3.906 apart.
    hf.spacingX = size / static_cast<float>(w - 1);
    hf.spacingZ = size / static_cast<float>(h - 1);
    hf.heights.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < hf.heights.size(); ++i)
        hf.heights[i] = static_cast<float>(data[i]) / 65535.0f * heightScale;
    stbi_image_free(data);
    return hf;
}

}  // namespace ws
