#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class TypeRegistry;

class AdController;
class Engine;

// The one way the game shows ads and opens store links. A single facade lives for
// the whole run (it survives scene loads); it drives the ad controller
// (game/ads/AdController.h) and counts program runs in the progress store.
class AdManager : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    // The app's store package; left empty in the scene, the settings' "PackageName" is used.
    std::string PackageName;

    // The registered facade; while none is alive, the first active one found in the
    // loaded scenes. Null when there is none: the caller's ad or link then does not happen.
    static AdManager* Instance(Engine& engine);

    // Loads a fresh interstitial, and drops any other reload still pending.
    void RequestInterstitial();
    // Shows the loaded interstitial (if any) and reloads 2 s later; logs "Show Ad" as an error.
    void ShowInterstitial();
    // Shows the rewarded video the controller holds, if any. Its progress is reported
    // through the controller's events (AdEvent::Rewarded*, AdEvent::RewardEarned).
    void ShowRewarded();
    // Replaces any banner with a freshly loaded one.
    void ShowBanner();
    // Drops the current banner; nothing happens without one.
    void HideBanner();
    // Kept for scene controls; rewarded videos and banners are not reloaded.
    void RequestRewarded();
    void RequestBanner();
    // Called by the controller when the player has earned a reward. The character page
    // grants its reward on its own button, so this does nothing.
    void OnRewardedEarned();
    // Opens the game's store page, then stores "Rateclick" = 1.
    void RateUS();
    // Opens the developer's store page.
    void ShowMoregames();

    void onCreate() override;
    // Brings in the controller, if no scene has one, so the first ads load from the start.
    void onStart() override;

    static constexpr const char* kSessionCountKey = "sessioncount";
    static constexpr const char* kRateClickKey = "Rateclick";

private:
    // The controller in use, made on this object when there is none.
    AdController& controller();
    inline static Ref<AdManager> _instance;
};

}  // namespace ws
