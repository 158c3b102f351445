#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "game/ads/AdEvent.h"

namespace ws {

class TypeRegistry;

// Our stand-in for an advertising SDK's ready-made ad controller. It "loads" an
// interstitial and a rewarded ad a moment after it starts, and shows them as
// placeholder cards when the run has an AdCards service (the windowed game);
// without one (headless runs) a show is only logged. Rewarded ads and banners are
// never reloaded after use; interstitials only when asked to.
class AdController : public Component {
public:
    // Its fields and methods for content and calls by name (in its .cpp).
    static void registerType(TypeRegistry& registry);
    // The controller in use; a second one removes itself.
    inline static Ref<AdController> obj;

    float loadDelay = 1.0f;          // seconds of game time from a load request to a loaded ad
    float rewardedSeconds = 5.0f;    // the rewarded card's countdown, in real seconds
    int rewardAmount = 1;

    // Listeners set in the scene, called in order when the event happens.
    std::vector<MethodBinding> onInterstitialLoaded;
    std::vector<MethodBinding> onInterstitialOpened;
    std::vector<MethodBinding> onInterstitialClosed;
    std::vector<MethodBinding> onRewardedLoaded;
    std::vector<MethodBinding> onRewardedOpened;
    std::vector<MethodBinding> onRewardEarned;
    std::vector<MethodBinding> onRewardedClosed;
    std::vector<MethodBinding> onBannerLoaded;
    // Code listeners, called after the scene's for every event.
    void addListener(std::function<void(AdEvent)> listener) { listeners_.push_back(std::move(listener)); }

    // Discards the interstitial (loaded or on its way) and loads a new one.
    void loadInterstitial();
    // Shows the loaded interstitial; without one only logs that none is ready.
    void showInterstitial();
    // Shows the rewarded ad; without one only logs that none is ready.
    void showRewarded();
    // Discards any banner and loads a new one.
    void requestBanner();
    bool hasBanner() const { return banner_; }
    void destroyBanner();

    bool interstitialReady() const { return interstitialReady_; }
    bool rewardedReady() const { return rewardedReady_; }
    bool showing() const { return showing_; }

    // Delayed calls: the requested ad has arrived.
    void Interstitialloaded();
    void Rewardedloaded();

    void onCreate() override;
    void onStart() override;

private:
    void loadRewarded();
    void interstitialClosed();
    void rewardEarned();
    void rewardedClosed();
    void fire(AdEvent event);
    bool registered() const { return obj.get() == this; }

    std::vector<std::function<void(AdEvent)>> listeners_;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    bool banner_ = false;
    bool showing_ = false;
};

}  // namespace ws
