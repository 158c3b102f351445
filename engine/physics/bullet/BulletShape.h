#pragma once
// A Bullet collision shape built from our shape description, with the data Bullet
// refers to but does not copy. Internal to engine/physics.
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ColliderShape.h"

struct btTriangleInfoMap;

namespace ws::bullet {

class BulletShape {
public:
    // Null with `error` set when the description cannot make a shape.
    static std::unique_ptr<BulletShape> build(const ColliderShape& desc, std::string& error);
    ~BulletShape();
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape* shape() const { return shape_.get(); }
    // From the collider's frame to the Bullet object's frame (heightfields are centred
    // on their bounds inside Bullet; this puts the heights back where they were given).
    const btTransform& offset() const { return offset_; }
    // Meshes and heightfields: static only, with internal edge smoothing.
    bool concave() const { return concave_; }
    // Half of the smallest extent, for continuous collision settings.
    float minHalfExtent() const { return minHalfExtent_; }

private:
    BulletShape();
    bool buildMesh(const MeshShape& mesh, std::string& error);
    bool buildHeightfield(const HeightfieldShape& field, std::string& error);

    btTransform offset_;
    bool concave_ = false;
    float minHalfExtent_ = 0.0f;
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::vector<float> heights_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::unique_ptr<btTriangleInfoMap> edgeInfo_;
    std::unique_ptr<btCollisionShape> shape_;  // last: it goes first, before the data it reads
};

}  // namespace ws::bullet
