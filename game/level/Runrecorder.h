#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/GhostTrack.h"

namespace ws {

class TypeRegistry;
namespace ui {
class Text;
}

// Keeps the run for the best runs: the player's pose on the HUD's clock and the time at
// each ring; against the level's best run it shows the split at each ring ("−1.4 s" ahead,
// "+0.8 s" behind) for a couple of seconds. It only reads the flight, so the rules and the
// trace are the same with it or without it. Sits on the HUD beside UIcontrol.
class Runrecorder : public Component {
public:
    static void registerType(TypeRegistry& registry);
    inline static Ref<Runrecorder> obj;

    Ref<ui::Text> _Splittext;  // its object is shown only while a split is up
    float Splitseconds = 2.5f;

    void onCreate() override { obj = this; }
    void onStart() override;
    void onLateUpdate() override;
    void Hidesplit();

    // This run so far, and the best run of the level (with its ghost) when there is one.
    const GhostTrack& run() const { return run_; }
    const std::optional<GhostTrack>& best() const { return best_; }

    // "−1.4 s" / "+0.8 s" (a true minus sign); "±0.0 s" when level.
    static std::string splitText(float delta);

private:
    void showSplit(size_t ring);

    GhostTrack run_;
    std::optional<GhostTrack> best_;
    int rings_ = 0;
};

}  // namespace ws
