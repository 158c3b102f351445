#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Object;

// Placed in scenes for a drift that never came: it holds its settings and does nothing.
class Cardrifting : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    std::vector<Ref<Object>> Movepoints;
    float Timetodrift = 5.0f;

    void Makecardrift();
};

}  // namespace ws
