#include "game/ads/AdManager.h"

#include "engine/core/Engine.h"

namespace ws {

AdManager* AdManager::Instance(Engine& engine) {
    if (!_instance) _instance = engine.findComponent<AdManager>();
    return _instance.get();
}

void AdManager::onCreate() {
    if (_instance && _instance.get() != this) {
        engine().destroy(&object());  // a second facade gives way to the first
        return;
    }
    _instance = this;
    engine().dontDestroyOnLoad(object());
}

}  // namespace ws
