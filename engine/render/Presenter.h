#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class Engine;

// Work that only serves the picture (poses of skinned meshes, particles,
// camera shake): run by the windowed run once per drawn frame, before the
// scene is walked. Headless runs have no list, so presenters cost them nothing.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void present(float realSeconds) = 0;
};

class PresenterList {
public:
    // Null in runs that draw nothing.
    static PresenterList* of(Engine& engine);

    // Runs `presenter` while `owner` lives and is active and enabled; adding twice keeps one entry.
    void add(Component& owner, Presenter& presenter);
    void run(float realSeconds);
    size_t size() const { return entries_.size(); }

private:
    std::vector<std::pair<Ref<Component>, Presenter*>> entries_;
};

}  // namespace ws
