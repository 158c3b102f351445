#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace ws {

class Engine;
class Object;

// The placeholder ads of the windowed game: full-screen cards built as UI objects
// on a canvas above every other, kept across scene loads while they are up. The ad
// controller uses them when the run has this service; the headless run has none.
// While a full-screen card is up the game under it is paused (time scale 0); closing
// it gives back the time scale the game had.
class AdCards {
public:
    static constexpr int kSortOrder = 1000;

    // Adds the service to the engine's run.
    static AdCards* install(Engine& engine);
    explicit AdCards(Engine& engine) : engine_(engine) {}

    // A card with a close button; onClosed runs when the player closes it.
    void showInterstitial(std::function<void()> onClosed);
    // A card counting `seconds` down in real time, then onEarned and onClosed.
    void showRewarded(float seconds, std::function<void()> onEarned, std::function<void()> onClosed);
    // A strip along the bottom of the screen, replacing any earlier one.
    void showBanner();
    void hideBanner();

    // The card up now, if any ("Adcard" with "Close" or "Countdown" inside).
    Object* card() const { return card_.get(); }
    Object* banner() const { return banner_.get(); }

private:
    Object* makeLayer(const char* name, int sortOrder);
    void close();
    void pauseGame();

    Engine& engine_;
    Ref<Object> card_;
    Ref<Object> banner_;
    float resumeScale_ = 1.0f;
};

}  // namespace ws
