#pragma once
#include "engine/core/Component.h"

namespace ws {

// The ad and store-link facade, kept across scene loads; its operations come with the level rules.
class AdManager : public Component {
public:
    // The registered facade, or the first one found in the loaded scenes while none is registered.
    static AdManager* Instance(Engine& engine);
    void onCreate() override;

private:
    inline static Ref<AdManager> _instance;
};

}  // namespace ws
