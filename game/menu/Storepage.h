#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class Engine;
class Object;
class Soundmanager;
namespace ui {
class Text;
}

// The cash store, opened from the character page; its items only log for now.
class Storepage : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    Ref<Object> _Upgradepage;
    Ref<Soundmanager> _Soundmanager;
    std::vector<Ref<ui::Text>> _Storecosttext;  // item labels
    Vec3 Initialpos{0.0f};

    // Credits cash to the stored balance; needs no store page in the scene.
    static void Addcash(Engine& engine, int _addedcash);
    // The same for a scene control.
    void Addcash(int _addedcash);

    void onCreate() override;

    void Storeopen();
    void Storeclose();
    void Disableit();
    void Upgradepageopen();
    void Purchaseitem(int Itemnumber);
};

}  // namespace ws
