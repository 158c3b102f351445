/*
 * Compares each step's touches with the previous set, touching_, and reports the differences as
 * enter and exit events. update replaces the whole set once per step, while endTouches removes one
 * collider's touches at once. Both leave touching_ sorted and unique, which the set differences
 * and the binary search rely on.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

namespace ws {
namespace {

// The one order shared by the sort, the set differences and the search; user pointers take no
// part, so a changed pointer alone gives no event.
bool before(const TriggerTracker::Touch& a, const TriggerTracker::Touch& b) {
    if (a.trigger != b.trigger) return a.trigger < b.trigger;
    return a.other < b.other;
}

bool same(const TriggerTracker::Touch& a, const TriggerTracker::Touch& b) {
    return a.trigger == b.trigger && a.other == b.other;
}

TriggerEvent eventOf(TriggerPhase phase, const TriggerTracker::Touch& t) {
    return TriggerEvent{phase, t.trigger, t.other, t.triggerUser, t.otherUser};
}

}  // namespace

void TriggerTracker::update(std::vector<Touch> touches, std::vector<TriggerEvent>& events) {
    std::sort(touches.begin(), touches.end(), before);
    touches.erase(std::unique(touches.begin(), touches.end(), same), touches.end());

    // With A and B touching before and B and C now, A lands in ended and C in started, while B
    // gives no event.
    std::vector<Touch> ended;
    std::set_difference(touching_.begin(), touching_.end(), touches.begin(), touches.end(),
                        std::back_inserter(ended), before);
    for (const Touch& t : ended) events.push_back(eventOf(TriggerPhase::Exit, t));

    std::vector<Touch> started;
    std::set_difference(touches.begin(), touches.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(started), before);
    for (const Touch& t : started) events.push_back(eventOf(TriggerPhase::Enter, t));

    // Keep the user pointers from when each touch began.
    for (Touch& t : touches) {
        // Must run before touching_ is replaced below, since the old entries hold the pointers
        // that the later Exit will report.
        auto it = std::lower_bound(touching_.begin(), touching_.end(), t, before);
        if (it != touching_.end() && same(*it, t)) {
            t.triggerUser = it->triggerUser;
            t.otherUser = it->otherUser;
        }
    }
    touching_ = std::move(touches);
}

void TriggerTracker::endTouches(ColliderId collider, std::vector<TriggerEvent>& events) {
    auto involved = [&](const Touch& t) { return t.trigger == collider || t.other == collider; };
    for (const Touch& t : touching_) {
        if (involved(t)) events.push_back(eventOf(TriggerPhase::Exit, t));
    }
    // Erased only after the exits are sent; the next update then finds nothing to end for these
    // touches. remove_if keeps the remaining order, so the list stays sorted.
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), involved), touching_.end());
}

bool TriggerTracker::touching(ColliderId a, ColliderId b) const {
    return std::any_of(touching_.begin(), touching_.end(), [&](const Touch& t) {
        return (t.trigger == a && t.other == b) || (t.trigger == b && t.other == a);
    });
}

}  // namespace ws
