/*
 * Grades a finished run when the panel is activated, pays for it, and then leads the player out
 * through the next and rate buttons. onEnable takes its input from the static values the HUD
 * shares (time limit, elapsed time, score), so these must describe the finished run before the
 * panel is switched on. It writes the unlocked level and the cash to the progress store and offers
 * the run to BestRuns, with the track from Runrecorder if there is one. The payout happens at each
 * activation, so one run must activate the panel only once.
 */
#include "game/level/Levelcomplete.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/StoreLinks.h"
#include "game/level/Runrecorder.h"
#include "game/level/UIcontrol.h"
#include "game/state/MenuValues.h"
#include "game/state/BestRuns.h"
#include "game/state/Progress.h"
#include "game/tween/Tween.h"

namespace ws {
namespace {

std::string twoDigits(int minutes, int seconds) {
    // Two ints take at most 11 characters each, so with the colon and the terminator 24 of the 32
    // bytes are enough.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

// Shortest text that reads back as the same number: 30 -> "30", 59.5 -> "59.5".
std::string numberText(float value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    // to_chars writes no terminating null, so the end pointer sets the length.
    return std::string(buf, end);
}

void showInterstitial(Engine& engine) {
    if (AdManager* ads = AdManager::Instance(engine)) ads->ShowInterstitial();
}

}  // namespace

int Levelcomplete::starsFor(float limit, float remaining) {
    // With a limit of 240, 121 left gives 3 stars, exactly 120 gives 2, and exactly 80 gives 1.
    if (remaining > 0.5f * limit) return 3;
    if (remaining > limit / 3.0f) return 2;
    return 1;
}

std::string Levelcomplete::elapsedText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int whole = static_cast<int>(std::floor(seconds));
    // C++ keeps the sign of the dividend in %, so the added 60 holds the seconds in 0..59 for a
    // negative time too. 125.7 gives minute 2 and 125 % 60 = 5, so "02:05"; minutes do not roll
    // over into hours, so 3600 gives "60:00".
    return twoDigits(minutes, ((whole % 60) + 60) % 60);
}

void Levelcomplete::onEnable() {
    const float remaining = UIcontrol::_Timervalue - UIcontrol::_Finishedtime;
    starcount = starsFor(UIcontrol::_Timervalue, remaining);
    if (starcount == 3) {
        const std::string time = numberText(UIcontrol::_Finishedtime);  // named: GCC 12's false -Wrestrict
        Log::info("3" + time);
    } else {
        Log::info(std::to_string(starcount));
    }

    MenuValues::Islevelcomplete = true;
    PrefStore& store = Progress::store(engine());
    // The unlock and the cash are one event: committed together, so a kill cannot open the
    // next level without paying for this one.
    auto batch = store.batch();
    // With 3 levels unlocked, finishing level 3 stores 4, while replaying level 2 leaves the 3
    // alone.
    const int unlocked = store.getInt(MenuValues::Totallevelsunlocked);
    // Only finishing the highest open level opens the next one.
    if (MenuValues::Levelselected >= unlocked) store.setInt(MenuValues::Totallevelsunlocked, unlocked + 1);

    // Apart from progress: the best time and stars of the level, for the level grid.
    if (auto* best = engine().services().get<BestRuns>()) {
        // Without a recorder the time and stars are still offered, just with no track.
        const Runrecorder* run = Runrecorder::obj.get();
        if (best->offer(MenuValues::Levelselected, {UIcontrol::_Finishedtime, starcount}, run ? &run->run() : nullptr)) {
            Log::info("best run of level " + std::to_string(MenuValues::Levelselected) + ": " +
                      elapsedText(UIcontrol::_Finishedtime));
        }
    }

    _Assigntime->text = elapsedText(UIcontrol::_Finishedtime);
    _Assingscore->text = std::to_string(UIcontrol::_Scoretoassign);
    for (size_t i = 0; i < _TotalStars.size(); ++i) {
        Object& star = *_TotalStars[i];
        // Set both ways, since a star may still be on or off from an earlier showing: with 2
        // stars, indices 0 and 1 are on and index 2 is off.
        star.setActive(static_cast<int>(i) <= starcount - 1);
        Tween::rotateBy(star, Vec3(0, 0, -360), {.duration = 0.25f, .delay = 0.15f, .ease = Ease::Linear});
    }
    // batch lives until the end of the function, so this write still belongs to the same commit as
    // the unlock.
    store.setInt(MenuValues::Totalcashavailable,
                 Progress::addedCash(store.getInt(MenuValues::Totalcashavailable), UIcontrol::_Scoretoassign));

    _Rateset->setActive(false);
    _Shareset->setActive(false);
    // Cleared on activation, so the next button leads home unless a flag is set afterwards.
    Showratenow = false;
    Showsharenow = false;
}

// One press takes one step: a pending rate prompt first, then the share flag, and home only when
// both are clear. With just Showratenow set, the first press opens the rate panel and the second
// leaves.
void Levelcomplete::Nextbtnclicked() {
    if (Showratenow) {
        _Rateset->setActive(true);
        Showratenow = false;
    } else if (Showsharenow) {
        Showsharenow = false;
    } else {
        _UIcontrol->Gotohome();
        Showratenow = false;
    }
    showInterstitial(engine());
}

void Levelcomplete::Ratenow() {
    const AdManager* ads = AdManager::Instance(engine());
    // An AdManager that is absent or has an empty package name falls back to the name in the ad
    // settings.
    const std::string package = ads && !ads->PackageName.empty() ? ads->PackageName
                                                                 : AdSettings::of(engine()).packageName;
    const std::string url = StoreLinks::marketRateUrl(package);
    if (Device* device = engine().services().get<Device>()) {
        device->openUrl(url);
    } else {
        Log::warning("no device in this run, not opening " + url);
    }
    Progress::store(engine()).setString(MenuValues::Israted, "true");
    _UIcontrol->Gotohome();
    MenuValues::Islevelcomplete = false;
}

void Levelcomplete::registerType(TypeRegistry& registry) {
    registry.add<Levelcomplete>("Levelcomplete")
        .field("_Assigntime", &Levelcomplete::_Assigntime)
        .field("_Assingscore", &Levelcomplete::_Assingscore)
        .field("_TotalStars", &Levelcomplete::_TotalStars)
        .field("starcount", &Levelcomplete::starcount)
        .field("_Rateset", &Levelcomplete::_Rateset)
        .field("_Shareset", &Levelcomplete::_Shareset)
        .field("_UIcontrol", &Levelcomplete::_UIcontrol)
        .field("Showratenow", &Levelcomplete::Showratenow)
        .field("Showsharenow", &Levelcomplete::Showsharenow)
        .method("Nextbtnclicked", &Levelcomplete::Nextbtnclicked)
        .method("Ratenow", &Levelcomplete::Ratenow);
}

}  // namespace ws
