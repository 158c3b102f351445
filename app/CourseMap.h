#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace ws {

class Engine;
class Image;

// --course-map FILE: a top-down picture of the level that is loaded, the ground shaded by
// its slope and height with contour lines, and the start, rings, stunt markers, save points,
// ramps and the finish marked. When something flies the level (the autopilot, a replay) the
// player's path is kept at every physics step and drawn over it, coloured by speed, with a
// legend. The flight points to the right of the picture; the player's right is down.
class CourseMap : public EngineSystem {
public:
    explicit CourseMap(std::string file);
    ~CourseMap() override;
    void physicsStep(Engine& engine, float dt) override;

    // Draws the map of the engine's level; an empty string, or why it could not be written.
    std::string write(Engine& engine) const;
    const std::string& file() const { return file_; }

    struct Sample {
        Vec3 position;
        float speed = 0;  // metres a second over the step before
    };
    const std::vector<Sample>& path() const { return path_; }
    struct Marks;

private:
    std::string file_;
    std::vector<Sample> path_;
    std::unique_ptr<Marks> marks_;
};

}  // namespace ws
