/*
 * Simulates the life of interstitial, rewarded and banner ads and reports each stage as an
 * AdEvent. A load clears a ready flag and schedules a delayed call that sets it; a show uses the
 * flag up, announces the opening, and hands over to AdCards if the run has that service or
 * finishes at once if not. Every event goes through fire, which calls the bindings set on the
 * component and then the listeners. Showing an ad does not load the next one, so a load has to be
 * requested again.
 */
#include "game/ads/AdController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdCards.h"
#include "game/ads/AdManager.h"

namespace ws {

// The first controller takes obj. A later one finds it occupied and has its whole object
// destroyed, not just this component.
void AdController::onCreate() {
    if (obj && obj.get() != this) {
        // The object exists only to carry the controller: leaving it would keep one
        // empty survivor per visit of a scene that holds a controller.
        engine().destroy(&object());
        return;
    }
    obj = this;
}

void AdController::onStart() {
    if (!registered()) return;
    Log::info("Ads: controller started");
    loadInterstitial();
    loadRewarded();
}

// Any load already waiting is cancelled, so a repeated call restarts the delay and leads to a
// single loaded event. Until that event the interstitial counts as not ready, even if one was
// ready before.
void AdController::loadInterstitial() {
    interstitialReady_ = false;
    cancelInvoke("Interstitialloaded");
    invoke("Interstitialloaded", loadDelay);
    Log::info("Ads: loading an interstitial");
}

void AdController::loadRewarded() {
    rewardedReady_ = false;
    cancelInvoke("Rewardedloaded");
    invoke("Rewardedloaded", loadDelay);
    Log::info("Ads: loading a rewarded ad");
}

void AdController::Interstitialloaded() {
    interstitialReady_ = true;
    Log::info("Ads: interstitial loaded");
    fire(AdEvent::InterstitialLoaded);
}

void AdController::Rewardedloaded() {
    rewardedReady_ = true;
    Log::info("Ads: rewarded ad loaded");
    fire(AdEvent::RewardedLoaded);
}

// Without a ready ad this only logs, and no event is fired. After a successful show the flag stays
// off until Interstitialloaded runs again.
void AdController::showInterstitial() {
    if (!interstitialReady_) {
        Log::info("Ads: no interstitial ready");
        return;
    }
    interstitialReady_ = false;
    // Set before the opened event and cleared before the closed one, so listeners to either see
    // the matching state.
    showing_ = true;
    fire(AdEvent::InterstitialOpened);
    if (AdCards* cards = engine().services().get<AdCards>()) {
        Log::info("Ads: showing the interstitial");
        // The card can outlast this controller, so the callback holds a Ref and does nothing once
        // the controller is gone.
        Ref<AdController> self = this;
        cards->showInterstitial([self] {
            if (self) self->interstitialClosed();
        });
        return;
    }
    Log::info("Ads: interstitial shown (no screen in this run)");
    // With no card to wait for, the opened and closed events both fire within this one call.
    interstitialClosed();
}

// With cards, a countdown that runs out gives RewardedOpened, RewardEarned and RewardedClosed in
// that order; without them the sequence is RewardedOpened, then RewardedClosed.
void AdController::showRewarded() {
    if (!rewardedReady_) {
        Log::info("Ads: no rewarded ad ready");
        return;
    }
    rewardedReady_ = false;
    showing_ = true;
    fire(AdEvent::RewardedOpened);
    if (AdCards* cards = engine().services().get<AdCards>()) {
        Log::info("Ads: showing the rewarded ad");
        Ref<AdController> self = this;
        cards->showRewarded(
            rewardedSeconds,
            [self] {
                if (self) self->rewardEarned();
            },
            [self] {
                if (self) self->rewardedClosed();
            });
        return;
    }
    // Nobody can watch it here, so no reward is reported.
    Log::info("Ads: rewarded ad shown (no screen in this run)");
    rewardedClosed();
}

// An earlier banner is removed first. The loaded event fires at once, with no delay, and also in a
// run that has no cards.
void AdController::requestBanner() {
    destroyBanner();
    banner_ = true;
    if (AdCards* cards = engine().services().get<AdCards>()) cards->showBanner();
    Log::info("Ads: banner loaded");
    fire(AdEvent::BannerLoaded);
}

// Without a banner this returns early, so requestBanner can call it unconditionally.
void AdController::destroyBanner() {
    if (!banner_) return;
    banner_ = false;
    if (AdCards* cards = engine().services().get<AdCards>()) cards->hideBanner();
    Log::info("Ads: banner destroyed");
}

void AdController::interstitialClosed() {
    showing_ = false;
    Log::info("Ads: interstitial closed");
    fire(AdEvent::InterstitialClosed);
}

void AdController::rewardEarned() {
    Log::info("Ads: reward earned, amount " + std::to_string(rewardAmount));
    // The manager is told before the RewardEarned listeners, so its handling is done by the time
    // they run.
    if (AdManager* facade = AdManager::Instance(engine())) facade->OnRewardedEarned();
    fire(AdEvent::RewardEarned);
}

void AdController::rewardedClosed() {
    showing_ = false;
    Log::info("Ads: rewarded ad closed");
    fire(AdEvent::RewardedClosed);
}

// Bindings run before listeners. As both lists are copied, a listener added during an event first
// hears the next one. A new AdEvent needs its own case, because bindings starts as null and is
// dereferenced after the switch.
void AdController::fire(AdEvent event) {
    const std::vector<MethodBinding>* bindings = nullptr;
    switch (event) {
        case AdEvent::InterstitialLoaded: bindings = &onInterstitialLoaded; break;
        case AdEvent::InterstitialOpened: bindings = &onInterstitialOpened; break;
        case AdEvent::InterstitialClosed: bindings = &onInterstitialClosed; break;
        case AdEvent::RewardedLoaded: bindings = &onRewardedLoaded; break;
        case AdEvent::RewardedOpened: bindings = &onRewardedOpened; break;
        case AdEvent::RewardEarned: bindings = &onRewardEarned; break;
        case AdEvent::RewardedClosed: bindings = &onRewardedClosed; break;
        case AdEvent::BannerLoaded: bindings = &onBannerLoaded; break;
    }
    // Listeners may add listeners: walk copies.
    for (const MethodBinding& b : std::vector<MethodBinding>(*bindings)) b.invoke();
    for (const auto& listener : std::vector<std::function<void(AdEvent)>>(listeners_)) listener(event);
}

// The two method names are the same strings that the load functions pass to invoke and
// cancelInvoke, so they have to be changed together.
void AdController::registerType(TypeRegistry& registry) {
    registry.add<AdController>("AdController")
        .field("loadDelay", &AdController::loadDelay).range(0, 3600)
        .field("rewardedSeconds", &AdController::rewardedSeconds).range(0, 3600)
        .field("rewardAmount", &AdController::rewardAmount).range(0, 1e6)
        .field("onInterstitialLoaded", &AdController::onInterstitialLoaded)
        .field("onInterstitialOpened", &AdController::onInterstitialOpened)
        .field("onInterstitialClosed", &AdController::onInterstitialClosed)
        .field("onRewardedLoaded", &AdController::onRewardedLoaded)
        .field("onRewardedOpened", &AdController::onRewardedOpened)
        .field("onRewardEarned", &AdController::onRewardEarned)
        .field("onRewardedClosed", &AdController::onRewardedClosed)
        .field("onBannerLoaded", &AdController::onBannerLoaded)
        .method("Interstitialloaded", &AdController::Interstitialloaded)
        .method("Rewardedloaded", &AdController::Rewardedloaded);
}

}  // namespace ws
