/*
 * Gives the game one lasting entry point for ads and store links. Instance() finds or returns the
 * shared facade, onCreate settles which one stays and counts the run, and onStart makes sure a
 * controller exists. Ad calls pass straight to that controller, while link calls build a URL from
 * the settings and hand it to the device service.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AdController.h"
#include "game/ads/AdSettings.h"
#include "game/ads/StoreLinks.h"
#include "game/state/Progress.h"

namespace ws {
namespace {

void open(Engine& engine, const std::string& url) {
    if (Device* device = engine.services().get<Device>()) {
        device->openUrl(url);
    } else {
        Log::warning("no device in this run, not opening " + url);
    }
}

}  // namespace

AdManager* AdManager::Instance(Engine& engine) {
    if (!_instance) {
        for (AdManager* m : engine.findComponents<AdManager>()) {
            if (m->isActiveAndEnabled()) {
                _instance = m;
                break;
            }
        }
    }
    return _instance.get();
}

void AdManager::onCreate() {
    // Instance() may have stored this very object already, so only a different one makes it give
    // way.
    if (_instance && _instance.get() != this) {
        engine().destroy(&object());  // a second facade gives way to the first
        return;
    }
    _instance = this;
    engine().dontDestroyOnLoad(object());
    if (PackageName.empty()) PackageName = AdSettings::of(engine()).packageName;

    PrefStore& store = Progress::store(engine());
    if (store.getInt(kSessionCountKey) == 0) store.setInt(kSessionCountKey, 0);
    if (store.getInt(kRateClickKey) == 0) store.setInt(kRateClickKey, 0);
    // Reached only past the duplicate check, so a facade that gave way adds no run: a stored 0
    // becomes 1.
    store.setInt(kSessionCountKey, store.getInt(kSessionCountKey) + 1);
}

void AdManager::onStart() {
    if (_instance.get() == this) controller();
}

AdController& AdManager::controller() {
    // One rides along with the facade when no scene provides one, so ads survive scene loads.
    if (!AdController::obj) object().addComponent<AdController>();
    // Dereferenced right after addComponent, so the controller must have put itself in obj by
    // then.
    return *AdController::obj;
}

void AdManager::RequestInterstitial() {
    controller().loadInterstitial();
    // loadInterstitial discards the ad on hand, so a reload left pending would throw away the one
    // just requested.
    cancelInvoke("RequestInterstitial");
}

void AdManager::ShowInterstitial() {
    controller().showInterstitial();
    // Scheduled even when no ad was ready. Shows at 0 s and 1 s plan reloads for 2 s and 3 s; the
    // first to run cancels the other.
    invoke("RequestInterstitial", 2.0f);
    Log::error("Show Ad");
}

void AdManager::ShowRewarded() { controller().showRewarded(); }

void AdManager::ShowBanner() { controller().requestBanner(); }

void AdManager::HideBanner() { controller().destroyBanner(); }

void AdManager::RequestRewarded() {}

void AdManager::RequestBanner() {}

void AdManager::OnRewardedEarned() {}

void AdManager::RateUS() {
    open(engine(), StoreLinks::rateUrl(AdSettings::of(engine()), PackageName));
    Progress::store(engine()).setInt(kRateClickKey, 1);
}

void AdManager::ShowMoregames() { open(engine(), StoreLinks::moreGamesUrl(AdSettings::of(engine()))); }

void AdManager::registerType(TypeRegistry& registry) {
    registry.add<AdManager>("AdManager")
        .field("PackageName", &AdManager::PackageName)
        .method("RequestInterstitial", &AdManager::RequestInterstitial)
        .method("ShowInterstitial", &AdManager::ShowInterstitial)
        .method("ShowRewarded", &AdManager::ShowRewarded)
        .method("ShowBanner", &AdManager::ShowBanner)
        .method("HideBanner", &AdManager::HideBanner)
        .method("RequestRewarded", &AdManager::RequestRewarded)
        .method("RequestBanner", &AdManager::RequestBanner)
        .method("OnRewardedEarned", &AdManager::OnRewardedEarned)
        .method("RateUS", &AdManager::RateUS)
        .method("ShowMoregames", &AdManager::ShowMoregames);
}

}  // namespace ws
