#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace ws {

// Writes one JSON line per physics step with the frame's real time `t`, the step's
// number and game time (`step`, `stepTime`), the time scale and, for each traced
// component type present, its object's pose and every traced field.
class TraceWriter : public EngineSystem {
public:
    TraceWriter(const std::string& file, std::vector<std::string> types);
    bool ok() const { return out_.good(); }
    void physicsStep(Engine& engine, float dt) override;

private:
    std::ofstream out_;
    std::vector<std::string> types_;
};

}  // namespace ws
