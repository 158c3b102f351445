#pragma once
// A heightfield whose internal-edge table is filled a cell at a time, the first time a
// contact touches the cell, instead of for every cell at load. Each cell's entries are
// exactly the ones the whole-field pass would write: they depend only on the cell's
// triangles and their neighbours. Boxes above the ground under them skip the cell walk.
// Internal to engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

struct btTriangleInfoMap;

namespace ws::bullet {

class LazyEdgeHeightfield : public btHeightfieldTerrainShape {
public:
    LazyEdgeHeightfield(int columns, int rows, const float* heights, btScalar low, btScalar high);
    ~LazyEdgeHeightfield() override;

    // Before a contact with triangle (partId, index) is adjusted: its cell's entries exist.
    void prepareEdges(int partId, int index);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

    // True when the segment from `from` to `to` (in the shape's frame, as Bullet's ray
    // test hands them on) passes above every corner of the cells under it, with room
    // for the triangle test's tolerance: Bullet's walk would find no hit there.
    bool rayPassesAbove(const btVector3& from, const btVector3& to) const;
    // The same proof made piece by piece, each piece about a block long: a long slanting
    // ray is tested against the cells under it rather than under its whole box.
    bool segmentPassesAbove(const btVector3& from, const btVector3& to) const;

    // Cells whose entries are built so far (for tests).
    int preparedCells() const { return prepared_; }

private:
    // True when the box lies above every corner of the cells it covers: the walk would
    // hand on no triangle, so it is not made (a glide high over the ground costs nothing).
    bool aboveAll(const btVector3& aabbMin, const btVector3& aabbMax) const;
    // The lowest and highest corner (raw heights) of the cells a box covers, with two
    // cells to spare on each side; false when the box is not a usable one.
    // The cells under a box, two to spare on each side, clamped to the grid; false when the
    // box is not finite or the heights are not ours.
    bool cellsUnder(const btVector3& aabbMin, const btVector3& aabbMax, int& xa, int& xb, int& za, int& zb) const;
    bool cornerRange(const btVector3& aabbMin, const btVector3& aabbMax, btScalar& lowest, btScalar& highest) const;
    // Walks the samples [xa, xb + 1] x [za, zb + 1]: the blocks wholly inside through
    // `block(index)`, the samples round them through `row(z, x0, x1)`; stops at the first false.
    template <class Block, class Row>
    bool walkSamples(int xa, int xb, int za, int zb, Block block, Row row) const;

    // The lowest and highest sample of each kBlock x kBlock block of cells (its edge
    // samples included): a first look at a few blocks settles most boxes and rays
    // without reading every sample under them.
    static constexpr int kBlock = 4;
    bool blockRange(const btVector3& aabbMin, const btVector3& aabbMax, btScalar& lowest, btScalar& highest) const;
    bool rayAboveRange(const btVector3& low, btScalar lowest, btScalar highest) const;
    int blocksX_ = 0;
    int blocksZ_ = 0;
    std::vector<btScalar> blockLow_;
    std::vector<btScalar> blockHigh_;

    std::unique_ptr<btTriangleInfoMap> edges_;
    std::vector<std::uint8_t> cellDone_;
    int prepared_ = 0;
    // Set while Bullet's generator makes its pass over "all" triangles: that pass is
    // narrowed to this cell; the neighbour searches it starts run as usual.
    mutable int narrowX_ = -1;
    mutable int narrowZ_ = -1;
};

}  // namespace ws::bullet
