#include "engine/physics/bullet/LazyEdgeHeightfield.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

namespace ws::bullet {
namespace {

// Passes on the two triangles of one cell only.
class CellFilter : public btTriangleCallback {
public:
    CellFilter(btTriangleCallback& next, int x, int z) : next_(next), x_(x), z_(z) {}
    void processTriangle(btVector3* triangle, int partId, int index) override {
        if ((partId >> 1) == x_ && index == z_) next_.processTriangle(triangle, partId, index);
    }

private:
    btTriangleCallback& next_;
    int x_;
    int z_;
};

}  // namespace

LazyEdgeHeightfield::LazyEdgeHeightfield(int columns, int rows, const float* heights, btScalar low,
                                         btScalar high)
    : btHeightfieldTerrainShape(columns, rows, heights, low, high, 1, false),
      edges_(std::make_unique<btTriangleInfoMap>()),
      cellDone_(static_cast<std::size_t>(columns - 1) * static_cast<std::size_t>(rows - 1), 0) {
    // Bullet's contact adjustment looks for the table here; empty cells are filled on demand.
    setTriangleInfoMap(edges_.get());
    blocksX_ = (columns - 2) / kBlock + 1;
    blocksZ_ = (rows - 2) / kBlock + 1;
    blockLow_.assign(static_cast<std::size_t>(blocksX_) * static_cast<std::size_t>(blocksZ_), BT_LARGE_FLOAT);
    blockHigh_.assign(blockLow_.size(), -BT_LARGE_FLOAT);
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            const btScalar h = heights[static_cast<std::ptrdiff_t>(z) * columns + x];
            // A sample on a block's edge belongs to the blocks on both sides.
            for (int bz = std::max(0, (z - 1) / kBlock); bz <= std::min(blocksZ_ - 1, z / kBlock); ++bz) {
                for (int bx = std::max(0, (x - 1) / kBlock); bx <= std::min(blocksX_ - 1, x / kBlock); ++bx) {
                    const std::size_t b = static_cast<std::size_t>(bz) * static_cast<std::size_t>(blocksX_) +
                                          static_cast<std::size_t>(bx);
                    blockLow_[b] = std::min(blockLow_[b], h);
                    blockHigh_[b] = std::max(blockHigh_[b], h);
                }
            }
        }
    }
}

LazyEdgeHeightfield::~LazyEdgeHeightfield() = default;

void LazyEdgeHeightfield::prepareEdges(int partId, int index) {
    const int x = partId >> 1;
    const int z = index;
    if (x < 0 || z < 0 || x >= m_heightStickWidth - 1 || z >= m_heightStickLength - 1) return;
    std::uint8_t& done = cellDone_[static_cast<std::size_t>(z) * static_cast<std::size_t>(m_heightStickWidth - 1) +
                                   static_cast<std::size_t>(x)];
    if (done != 0) return;
    done = 1;
    ++prepared_;
    // Bullet's generator skips a shape that already has a table and sets it again.
    narrowX_ = x;
    narrowZ_ = z;
    setTriangleInfoMap(nullptr);
    btGenerateInternalEdgeInfo(this, edges_.get());
    narrowX_ = -1;
    narrowZ_ = -1;
}

bool LazyEdgeHeightfield::cellsUnder(const btVector3& aabbMin, const btVector3& aabbMax, int& xa, int& xb, int& za,
                                     int& zb) const {
    if (m_heightDataType != PHY_FLOAT || m_upAxis != 1) return false;
    // The cells the walk visits, in grid units, with two cells to spare on each side.
    const float x0 = aabbMin.x() / m_localScaling.x() + m_localOrigin.x();
    const float x1 = aabbMax.x() / m_localScaling.x() + m_localOrigin.x();
    const float z0 = aabbMin.z() / m_localScaling.z() + m_localOrigin.z();
    const float z1 = aabbMax.z() / m_localScaling.z() + m_localOrigin.z();
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(z0) && std::isfinite(z1) &&
          std::isfinite(aabbMin.y())))
        return false;
    const int lastX = m_heightStickWidth - 2;
    const int lastZ = m_heightStickLength - 2;
    auto cell = [](float v, int last) {
        return static_cast<int>(std::clamp(v, -4.0f, static_cast<float>(last) + 4.0f));
    };
    xa = std::clamp(cell(std::floor(x0), lastX) - 2, 0, lastX);
    xb = std::clamp(cell(std::ceil(x1), lastX) + 2, 0, lastX);
    za = std::clamp(cell(std::floor(z0), lastZ) - 2, 0, lastZ);
    zb = std::clamp(cell(std::ceil(z1), lastZ) + 2, 0, lastZ);
    return true;
}

template <class Block, class Row>
bool LazyEdgeHeightfield::walkSamples(int xa, int xb, int za, int zb, Block block, Row row) const {
    // Blocks whose samples all lie in the rectangle [xa, xb + 1] x [za, zb + 1] are taken
    // whole (a long ray's box holds thousands of samples); only the samples round them are
    // read one by one. Block b spans samples [kBlock * b, kBlock * b + kBlock], the grid's
    // last one fewer.
    const int lastSampleX = m_heightStickWidth - 1, lastSampleZ = m_heightStickLength - 1;
    const int bx0 = (xa + kBlock - 1) / kBlock, bz0 = (za + kBlock - 1) / kBlock;
    int bx1 = (xb + 1 - kBlock) / kBlock, bz1 = (zb + 1 - kBlock) / kBlock;
    if (xb + 1 == lastSampleX) bx1 = blocksX_ - 1;
    if (zb + 1 == lastSampleZ) bz1 = blocksZ_ - 1;
    if (blockLow_.empty() || xb + 1 - kBlock < xa || zb + 1 - kBlock < za || bx1 < bx0 || bz1 < bz0) {
        for (int z = za; z <= zb + 1; ++z) {
            if (!row(z, xa, xb + 1)) return false;
        }
        return true;
    }
    for (int bz = bz0; bz <= bz1; ++bz) {
        for (int bx = bx0; bx <= bx1; ++bx) {
            if (!block(static_cast<std::size_t>(bz) * static_cast<std::size_t>(blocksX_) + static_cast<std::size_t>(bx))) {
                return false;
            }
        }
    }
    const int fx0 = kBlock * bx0, fx1 = std::min(kBlock * bx1 + kBlock, lastSampleX);
    const int fz0 = kBlock * bz0, fz1 = std::min(kBlock * bz1 + kBlock, lastSampleZ);
    for (int z = za; z <= zb + 1; ++z) {
        if (z < fz0 || z > fz1) {
            if (!row(z, xa, xb + 1)) return false;
        } else if (!row(z, xa, fx0 - 1) || !row(z, fx1 + 1, xb + 1)) {
            return false;
        }
    }
    return true;
}

bool LazyEdgeHeightfield::cornerRange(const btVector3& aabbMin, const btVector3& aabbMax, btScalar& lowest,
                                      btScalar& highest) const {
    int xa = 0, xb = 0, za = 0, zb = 0;
    if (!cellsUnder(aabbMin, aabbMax, xa, xb, za, zb)) return false;
    // The heights are ours: floats, one per sample.
    lowest = BT_LARGE_FLOAT;
    highest = -BT_LARGE_FLOAT;
    walkSamples(
        xa, xb, za, zb,
        [&](std::size_t b) {
            lowest = std::min(lowest, blockLow_[b]);
            highest = std::max(highest, blockHigh_[b]);
            return true;
        },
        [&](int z, int x0, int x1) {
            const float* samples = m_heightfieldDataFloat + static_cast<std::ptrdiff_t>(z) * m_heightStickWidth;
            for (int x = x0; x <= x1; ++x) {
                lowest = std::min(lowest, samples[x]);
                highest = std::max(highest, samples[x]);
            }
            return true;
        });
    return true;
}

bool LazyEdgeHeightfield::blockRange(const btVector3& aabbMin, const btVector3& aabbMax, btScalar& lowest,
                                     btScalar& highest) const {
    if (blockLow_.empty()) return false;
    // The same cells as cornerRange; then every block holding one.
    int cx0 = 0, cx1 = 0, cz0 = 0, cz1 = 0;
    if (!cellsUnder(aabbMin, aabbMax, cx0, cx1, cz0, cz1)) return false;
    const int xa = cx0 / kBlock, xb = cx1 / kBlock, za = cz0 / kBlock, zb = cz1 / kBlock;
    lowest = BT_LARGE_FLOAT;
    highest = -BT_LARGE_FLOAT;
    for (int bz = za; bz <= zb; ++bz) {
        for (int bx = xa; bx <= xb; ++bx) {
            const std::size_t b =
                static_cast<std::size_t>(bz) * static_cast<std::size_t>(blocksX_) + static_cast<std::size_t>(bx);
            lowest = std::min(lowest, blockLow_[b]);
            highest = std::max(highest, blockHigh_[b]);
        }
    }
    return true;
}

bool LazyEdgeHeightfield::aboveAll(const btVector3& aabbMin, const btVector3& aabbMax) const {
    // A corner's height in the shape's frame, as the walk computes it. The blocks hold
    // every corner of the cells and more: above them is above the cells.
    auto above = [&](btScalar highest) { return aabbMin.y() > (highest - m_localOrigin.y()) * m_localScaling.y(); };
    btScalar lowest = 0, highest = 0;
    if (blockRange(aabbMin, aabbMax, lowest, highest) && above(highest)) return true;
    if (!(m_localScaling.y() > 0)) return cornerRange(aabbMin, aabbMax, lowest, highest) && above(highest);
    // Above the highest corner is above every corner (the height's scaling keeps the order),
    // so the first corner or block that reaches the box settles it.
    int xa = 0, xb = 0, za = 0, zb = 0;
    if (!cellsUnder(aabbMin, aabbMax, xa, xb, za, zb)) return false;
    return walkSamples(
        xa, xb, za, zb, [&](std::size_t b) { return above(blockHigh_[b]); },
        [&](int z, int x0, int x1) {
            const float* samples = m_heightfieldDataFloat + static_cast<std::ptrdiff_t>(z) * m_heightStickWidth;
            for (int x = x0; x <= x1; ++x) {
                if (!above(samples[x])) return false;
            }
            return true;
        });
}

bool LazyEdgeHeightfield::rayAboveRange(const btVector3& low, btScalar lowest, btScalar highest) const {
    // Bullet's triangle test lets a hit stand a little outside the triangle: seen from
    // above, each edge moves out by 1e-4 * sx * sz / (the edge's length), at most
    // 1e-4 * the longer spacing, so the corners reach out a few times that. The hit
    // lies on the triangle's plane, so it stands at most that far times the slope above
    // the highest corner. Four times that bound, plus a centimetre for rounding. A wider
    // range (the blocks') only makes the test stricter.
    const btScalar sx = btFabs(m_localScaling.x()), sz = btFabs(m_localScaling.z());
    const btScalar shorter = std::min(sx, sz), longer = std::max(sx, sz);
    if (!(shorter > 0)) return false;
    const btScalar rise = (highest - lowest) * btFabs(m_localScaling.y());
    const btScalar reach = 1e-3f * (longer / shorter) * longer;
    const btScalar room = reach * (2.0f * rise / shorter + 1.0f) + 0.01f;
    return low.y() > (highest - m_localOrigin.y()) * m_localScaling.y() + room;
}

bool LazyEdgeHeightfield::rayPassesAbove(const btVector3& from, const btVector3& to) const {
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    btScalar lowest = 0, highest = 0;
    if (blockRange(low, high, lowest, highest) && rayAboveRange(low, lowest, highest)) return true;
    return cornerRange(low, high, lowest, highest) && rayAboveRange(low, lowest, highest);
}

bool LazyEdgeHeightfield::segmentPassesAbove(const btVector3& from, const btVector3& to) const {
    const btScalar block = kBlock * std::min(btFabs(m_localScaling.x()), btFabs(m_localScaling.z()));
    const btVector3 way = to - from;
    const btScalar across = std::sqrt(way.x() * way.x() + way.z() * way.z());
    if (!(block > 0) || !std::isfinite(across)) return false;
    // Each piece's box holds its part of the segment; neighbours share their end point.
    constexpr int kMostPieces = 16;
    const int pieces = 1 + static_cast<int>(std::min(across / block, static_cast<btScalar>(kMostPieces - 1)));
    btVector3 start = from;
    for (int k = 1; k <= pieces; ++k) {
        const btVector3 end = k == pieces ? to : from + way * (static_cast<btScalar>(k) / static_cast<btScalar>(pieces));
        if (!rayPassesAbove(start, end)) return false;
        start = end;
    }
    return true;
}

void LazyEdgeHeightfield::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                              const btVector3& aabbMax) const {
    if (narrowX_ < 0) {
        if (!aboveAll(aabbMin, aabbMax)) btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    const int x = narrowX_;
    const int z = narrowZ_;
    narrowX_ = -1;
    narrowZ_ = -1;
    // A box round the cell's middle, unbounded in height: the grid walk covers the cell.
    const btVector3 mid(((static_cast<btScalar>(x) + 0.5f) - 0.5f * m_width) * m_localScaling.x(), 0.0f,
                        ((static_cast<btScalar>(z) + 0.5f) - 0.5f * m_length) * m_localScaling.z());
    const btVector3 reach(0.0f, BT_LARGE_FLOAT, 0.0f);
    CellFilter filter(*callback, x, z);
    btHeightfieldTerrainShape::processAllTriangles(&filter, mid - reach, mid + reach);
}

}  // namespace ws::bullet
