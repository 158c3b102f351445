#include "game/ads/AdsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdController.h"
#include "game/ads/AdCountdown.h"
#include "game/ads/AdManager.h"

namespace ws {

void registerAdsTypes(TypeRegistry& registry) {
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
    registry.add<AdCountdown>("AdCountdown").field("remaining", &AdCountdown::remaining);
}

}  // namespace ws
