/*
 * Settles the drawing quality from a forced value, the stored setting or a timing probe. The
 * constructor decides whether to probe; addProbeFrame then gathers times until it can store a
 * result, which current picks up by reading the settings anew on each call.
 */
#include "app/QualityChoice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"

namespace ws {

QualityChoice::QualityChoice(SettingsStore& settings, const std::optional<std::string>& forced) : settings_(settings) {
    if (forced) forced_ = parseQuality(*forced);
    const std::string stored = settings_.get(kKey);
    if (!stored.empty() && !parseQuality(stored)) {
        Log::warning("settings: unknown quality \"" + stored + "\"; measuring the machine again");
    }
    // A forced name that doesn't parse leaves forced_ empty, so it doesn't prevent the probe.
    probing_ = !forced_ && !parseQuality(stored);
}

Quality QualityChoice::current() const {
    if (forced_) return *forced_;
    return parseQuality(settings_.get(kKey)).value_or(Quality::Medium);
}

void QualityChoice::addProbeFrame(double ms) {
    if (!probing_) return;
    if (settings_.has(kKey) && parseQuality(settings_.get(kKey))) {
        probing_ = false;  // the player chose meanwhile
        return;
    }
    // Calls 1 to 30 are skipped and 31 to 90 are timed.
    if (++seen_ <= kSkippedFrames) return;
    times_.push_back(ms);
    if (static_cast<int>(times_.size()) < kProbeFrames) return;
    // The median, element 30 of 60 in order, keeps a few slow frames from swaying the choice.
    std::nth_element(times_.begin(), times_.begin() + static_cast<long>(times_.size() / 2), times_.end());
    const double median = times_[times_.size() / 2];
    const Quality q = qualityForFrameTime(median);
    settings_.set(kKey, qualityName(q));
    Log::info("settings: frames cost " + std::to_string(median) + " ms at medium quality; chose " + qualityName(q));
    probing_ = false;
}

}  // namespace ws
