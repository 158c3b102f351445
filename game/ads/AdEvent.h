#pragma once

namespace ws {

// What the ad controller reports about its ads.
enum class AdEvent {
    InterstitialLoaded,
    InterstitialOpened,
    InterstitialClosed,
    RewardedLoaded,
    RewardedOpened,   // the rewarded video started
    RewardEarned,     // watched to the end: the reward is due
    RewardedClosed,   // the video is gone, watched or not
    BannerLoaded,
};

const char* adEventName(AdEvent event);

}  // namespace ws
