/*
 * Turns a shape description into a Bullet shape, checking it first so that bad input gives null
 * and an error text instead of reaching Bullet. Boxes, spheres and capsules are built on the spot;
 * meshes and heightfields go through helpers that first copy their data into the object, because
 * the Bullet shape keeps pointers into it. Those copies must not be resized or changed once the
 * shape exists. Only heightfields get an offset other than identity, and only the convex kinds get
 * a smallest half extent.
 */
#include "engine/physics/bullet/BulletShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/LazyEdgeHeightfield.h"

namespace ws::bullet {
namespace {

constexpr float kMinSize = 1e-4f;
// Past this Bullet's bounding boxes and contact math lose all precision (and worse).
constexpr float kMaxSize = 1e6f;
constexpr float kMaxCoordinate = 1e7f;
constexpr float kDefaultMargin = 0.04f;

bool finite(float v) { return std::isfinite(v); }

}  // namespace

// btTransform's default constructor leaves its values unset, and only heightfields write the
// offset later.
BulletShape::BulletShape() { offset_.setIdentity(); }
// Defined here because the header only forward-declares btTriangleInfoMap, and unique_ptr needs
// the full type to delete it.
BulletShape::~BulletShape() = default;

std::unique_ptr<BulletShape> BulletShape::build(const ColliderShape& desc, std::string& error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<BulletShape> out(new BulletShape());
    bool ok = std::visit(
        [&](const auto& s) -> bool {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, BoxShape>) {
                const glm::vec3 h = s.halfExtents;
                // NaN compares false with everything, so the size limits alone would let it
                // through; hence the finite tests.
                if (!(finite(h.x) && finite(h.y) && finite(h.z)) ||
                    std::min({h.x, h.y, h.z}) < kMinSize || std::max({h.x, h.y, h.z}) > kMaxSize) {
                    error = "box half extents must be positive and at most 1e6";
                    return false;
                }
                auto box = std::make_unique<btBoxShape>(toBt(h));
                // The margin lies inside the box; keep it small against thin boxes.
                box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({h.x, h.y, h.z})));
                // Half extents of 2, 0.1 and 1 give 0.1 here and a margin of 0.025; from 0.16
                // upwards the margin stays at 0.04.
                out->minHalfExtent_ = std::min({h.x, h.y, h.z});
                out->shape_ = std::move(box);
            } else if constexpr (std::is_same_v<S, SphereShape>) {
                if (!finite(s.radius) || s.radius < kMinSize || s.radius > kMaxSize) {
                    error = "sphere radius must be positive and at most 1e6";
                    return false;
                }
                out->shape_ = std::make_unique<btSphereShape>(s.radius);
                out->minHalfExtent_ = s.radius;
            } else if constexpr (std::is_same_v<S, CapsuleShape>) {
                if (!finite(s.radius) || !finite(s.height) || s.radius < kMinSize || s.radius > kMaxSize ||
                    s.height > kMaxSize) {
                    error = "capsule radius must be positive, radius and height at most 1e6";
                    return false;
                }
                // The height includes both round caps, while Bullet wants only the part between
                // their centres: height 1.8 with radius 0.3 gives 1.2. A height below twice the
                // radius, even a negative one, gives 0, which is a sphere.
                const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
                out->shape_ = std::make_unique<btCapsuleShape>(s.radius, cylinder);
                out->minHalfExtent_ = s.radius;
            } else if constexpr (std::is_same_v<S, MeshShape>) {
                return out->buildMesh(s, error);
            } else {
                // Takes whatever kind is left, so a kind added to the variant needs its own branch
                // above.
                return out->buildHeightfield(s, error);
            }
            return true;
        },
        desc);
    // A half-filled object is destroyed here together with any data it had copied.
    if (!ok) return nullptr;
    return out;
}

bool BulletShape::buildMesh(const MeshShape& mesh, std::string& error) {
    // Emptiness is tested separately because 0 % 3 is 0 too.
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        error = "mesh needs a whole number of triangles, at least one";
        return false;
    }
    for (std::uint32_t i : mesh.indices) {
        if (i >= mesh.vertices.size()) {
            error = "mesh index out of range";
            return false;
        }
    }
    // Bullet counts in int, and the casts below rely on this limit. It also makes every index fit,
    // since each is below the vertex count.
    if (mesh.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        mesh.indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "mesh too large";
        return false;
    }
    vertices_.reserve(mesh.vertices.size() * 3);
    for (const glm::vec3& v : mesh.vertices) {
        // Written as a negated <= so that NaN and infinity fail along with values that are too
        // large.
        if (!(std::fabs(v.x) <= kMaxCoordinate && std::fabs(v.y) <= kMaxCoordinate &&
              std::fabs(v.z) <= kMaxCoordinate)) {
            error = "mesh vertex not finite or beyond 1e7";
            return false;
        }
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
    indices_.assign(mesh.indices.begin(), mesh.indices.end());
    // Strides are in bytes: three ints per triangle, three btScalars per vertex. Both vectors must
    // be full by now, as growing them later would move the memory Bullet reads.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), vertices_.data(), static_cast<int>(3 * sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
    // Without edge info a body sliding over the shared edges of triangles gets kicked.
    edgeInfo_ = std::make_unique<btTriangleInfoMap>();
    // Also hangs the table on the shape, which keeps a bare pointer to it, so edgeInfo_ has to
    // outlive the shape.
    btGenerateInternalEdgeInfo(shape.get(), edgeInfo_.get());
    shape_ = std::move(shape);
    concave_ = true;
    return true;
}

bool BulletShape::buildHeightfield(const HeightfieldShape& field, std::string& error) {
    // Comes before the count check, so negative sizes never reach the casts to size_t there.
    if (field.columns < 2 || field.rows < 2) {
        error = "heightfield needs at least 2 x 2 samples";
        return false;
    }
    if (field.heights.size() != static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows)) {
        error = "heightfield sample count does not match columns x rows";
        return false;
    }
    if (!finite(field.spacingX) || !finite(field.spacingZ) || field.spacingX < kMinSize ||
        field.spacingZ < kMinSize) {
        error = "heightfield spacing must be positive";
        return false;
    }
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (float h : field.heights) {
        if (!finite(h)) {
            error = "heightfield height not finite";
            return false;
        }
        low = std::min(low, h);
        high = std::max(high, h);
    }
    // A little slack keeps a flat field from having a zero-thickness box.
    low -= 0.1f;
    // Both ends move equally, so the middle used for the offset stays put: heights 2 to 6 become
    // 1.9 to 6.1, still centred on 4.
    high += 0.1f;
    heights_ = field.heights;
    // The edge table is built cell by cell as contacts reach them: a whole-field pass
    // costs about 3 us a cell at load.
    auto shape = std::make_unique<LazyEdgeHeightfield>(field.columns, field.rows, heights_.data(), btScalar(low),
                                                       btScalar(high));
    // Bullet's grid has cells of one unit, so the spacing goes in as scaling. Y stays 1, which is
    // why the offset's height needs no scaling. Five columns at spacing 2 span 8, so the offset's
    // x is 4.
    shape->setLocalScaling(btVector3(field.spacingX, 1.0f, field.spacingZ));
    shape->buildAccelerator();
    // Bullet centres the grid on its bounds; move it back so sample (0, 0) sits at the
    // collider origin and heights are heights.
    offset_.setOrigin(btVector3(0.5f * static_cast<float>(field.columns - 1) * field.spacingX,
                                0.5f * (low + high),
                                0.5f * static_cast<float>(field.rows - 1) * field.spacingZ));
    shape_ = std::move(shape);
    concave_ = true;
    return true;
}

}  // namespace ws::bullet
