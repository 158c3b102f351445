/*
 * Maps ad events to fixed lower-case text; the results are string literals, so callers must not
 * free them.
 */
#include "game/ads/AdEvent.h"

namespace ws {

const char* adEventName(AdEvent event) {
    switch (event) {
        case AdEvent::InterstitialLoaded: return "interstitial loaded";
        case AdEvent::InterstitialOpened: return "interstitial opened";
        case AdEvent::InterstitialClosed: return "interstitial closed";
        case AdEvent::RewardedLoaded: return "rewarded loaded";
        case AdEvent::RewardedOpened: return "rewarded opened";
        case AdEvent::RewardEarned: return "reward earned";
        case AdEvent::RewardedClosed: return "rewarded closed";
        case AdEvent::BannerLoaded: return "banner loaded";
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace ws
