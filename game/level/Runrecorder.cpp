/*
 * Records the current run frame by frame and compares its ring times with the level's best run.
 * onStart resets the track and fetches the best run, onLateUpdate adds a pose and any newly
 * counted rings, and showSplit puts the difference on screen until Hidesplit is invoked. Time
 * comes from the HUD's clock, so nothing is recorded while that is stopped.
 */
#include "game/level/Runrecorder.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/level/UIcontrol.h"
#include "game/player/wing.h"
#include "game/state/BestRuns.h"
#include "game/state/MenuValues.h"

namespace ws {

std::string Runrecorder::splitText(float delta) {
    // Rounded before the sign is chosen, so 0.04 and -0.04 both read as level, while -1.44 becomes
    // 1.4 with a minus.
    const float tenths = std::round(std::abs(delta) * 10.0f) / 10.0f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(tenths));
    if (tenths == 0.0f) return "\u00b1" + std::string(buf);
    return (delta < 0 ? "\u2212" : "+") + std::string(buf);
}

void Runrecorder::onStart() {
    run_ = GhostTrack();
    run_.suit = UIcontrol::Playernumber;
    // showSplit uses rings_ as an index into run_.rings, so the two stay in step only if the count
    // is 0 here.
    rings_ = LevelValues::Collectedcirclecount;
    if (const BestRuns* bests = engine().services().get<BestRuns>()) best_ = bests->ghost(MenuValues::Levelselected);
    if (_Splittext) _Splittext->object().setActive(false);
}

void Runrecorder::onLateUpdate() {
    const UIcontrol* hud = UIcontrol::obj.get();
    if (!hud || hud->Stoptimer) return;
    const float t = LevelValues::_Finishedtime;
    if (const wing* player = wing::obj.get())
        run_.record(t, {player->transform().position(), player->transform().rotation()});
    // Rings counted since the last frame: a restart from a save point keeps the count.
    while (rings_ < LevelValues::Collectedcirclecount) {
        run_.rings.push_back(t);
        showSplit(static_cast<size_t>(rings_));
        ++rings_;
    }
}

void Runrecorder::showSplit(size_t ring) {
    // A best run with fewer rings has nothing to compare with, so no split is shown.
    if (!best_ || ring >= best_->rings.size() || !_Splittext) return;
    const float delta = run_.rings[ring] - best_->rings[ring];
    ui::Text& text = *_Splittext;
    text.text = splitText(delta);
    // Same rounding as splitText, so the colour agrees with the text: -0.04 is neither ahead nor
    // behind and stays white.
    const bool ahead = std::round(delta * 10.0f) < 0;
    const bool behind = std::round(delta * 10.0f) > 0;
    text.color = ahead ? Color(0.45f, 1.0f, 0.55f, 1.0f) : behind ? Color(1.0f, 0.55f, 0.45f, 1.0f) : Color(1.0f);
    text.object().setActive(true);
    // Drops the hide still due from the previous ring, which would otherwise cut this split short.
    cancelInvoke("Hidesplit");
    invoke("Hidesplit", Splitseconds);
}

void Runrecorder::Hidesplit() {
    if (_Splittext) _Splittext->object().setActive(false);
}

void Runrecorder::registerType(TypeRegistry& registry) {
    registry.add<Runrecorder>("Runrecorder")
        .field("_Splittext", &Runrecorder::_Splittext)
        .field("Splitseconds", &Runrecorder::Splitseconds).positive(60)
        .method("Hidesplit", &Runrecorder::Hidesplit);
}

}  // namespace ws
