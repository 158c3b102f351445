#pragma once
// Terrain heights shared by the renderer and the terrain collider. Header only
// and free of engine, GL and physics types, so any module can include it.
//
// Sample (column c, row r) sits at local (c * spacingX, heights[r * columns + c],
// r * spacingZ): columns run along +x, rows along +z, the grid's corner at the
// terrain object's origin. Heights are in metres, already scaled.
//
// Each grid cell is split into two triangles along the diagonal from
// (c + 1, r) to (c, r + 1), the split the physics heightfield uses by default,
// so heightAt() is the surface a body actually touches.
#include <algorithm>
#include <cmath>
#include <vector>

namespace ws {

struct Heightfield {
    int columns = 0;
    int rows = 0;
    float spacingX = 1.0f;
    float spacingZ = 1.0f;
    std::vector<float> heights;

    bool valid() const {
        return columns >= 2 && rows >= 2 && spacingX > 0 && spacingZ > 0 &&
               heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows);
    }
    float sizeX() const { return static_cast<float>(columns - 1) * spacingX; }
    float sizeZ() const { return static_cast<float>(rows - 1) * spacingZ; }

    float at(int column, int row) const {
        column = std::clamp(column, 0, columns - 1);
        row = std::clamp(row, 0, rows - 1);
        return heights[static_cast<size_t>(row) * columns + column];
    }

    float minHeight() const { return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end()); }
    float maxHeight() const { return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end()); }

    // Height of the triangulated surface at local (x, z); clamped to the edges.
    float heightAt(float x, float z) const {
        float fx = std::clamp(x / spacingX, 0.0f, static_cast<float>(columns - 1));
        float fz = std::clamp(z / spacingZ, 0.0f, static_cast<float>(rows - 1));
        int c = std::min(static_cast<int>(fx), columns - 2);
        int r = std::min(static_cast<int>(fz), rows - 2);
        float u = fx - static_cast<float>(c), v = fz - static_cast<float>(r);
        float h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
        if (u + v <= 1.0f) return h00 + (h10 - h00) * u + (h01 - h00) * v;
        return h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
    }

    // Unit surface normal at local (x, z), from central differences of the grid.
    void normalAt(float x, float z, float& nx, float& ny, float& nz) const {
        float dx = (heightAt(x + spacingX, z) - heightAt(x - spacingX, z)) / (2 * spacingX);
        float dz = (heightAt(x, z + spacingZ) - heightAt(x, z - spacingZ)) / (2 * spacingZ);
        float len = std::sqrt(dx * dx + 1 + dz * dz);
        nx = -dx / len;
        ny = 1 / len;
        nz = -dz / len;
    }
};

}  // namespace ws
