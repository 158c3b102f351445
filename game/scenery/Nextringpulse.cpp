/*
 * Pulses the next checkpoint ring ahead of the player. collect gathers the tagged children with
 * their resting scale and colour, sorted along z; each update picks the first active ring not yet
 * passed and, when that changes, stops the old pulse before starting the new one. current_ holds
 * the index of the pulsing ring, with SIZE_MAX for none.
 */
#include "game/scenery/Nextringpulse.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/tween/Tween.h"

namespace ws {

namespace {

// A ring counts as passed once the player is this far beyond it along the course.
constexpr float kPassedMetres = 10.0f;

MeshRenderer* rendererOf(Object* o) { return o ? o->getComponent<MeshRenderer>() : nullptr; }

}  // namespace

void Nextringpulse::onStart() { collect(); }

void Nextringpulse::collect() {
    rings_.clear();
    for (Transform* child : transform().children()) {
        Object& o = child->object();
        if (!o.compareTag("Checkpoint")) continue;
        Ring r;
        r.ring = &o;
        Object* glow = o.findChild("Glow");
        r.glow = glow;
        // The Glow child is what pulses; without one the ring itself does, in colour alone.
        Object* picture = glow ? glow : &o;
        r.scale = picture->transform().localScale();
        if (MeshRenderer* m = rendererOf(picture)) r.color = m->color();
        rings_.push_back(r);
    }
    // The order lets onUpdate stop at its first match as the nearest ring; rings at equal z keep
    // their child order.
    std::stable_sort(rings_.begin(), rings_.end(), [](const Ring& a, const Ring& b) {
        return a.ring->transform().position().z < b.ring->transform().position().z;
    });
    collected_ = true;
}

Object* Nextringpulse::pulsing() const { return current_ < rings_.size() ? rings_[current_].ring.get() : nullptr; }

void Nextringpulse::onUpdate() {
    if (!collected_) collect();
    if (!player_) {
        std::vector<Object*> players = engine().findObjectsWithTag("Player");
        if (!players.empty()) player_ = players.front();
    }
    // With the player at z 100 the bound is 90, so a ring at 95 still counts as next. Without a
    // player the bound lies far below the course, and the first active ring is chosen.
    const float from = player_ ? player_->transform().position().z - kPassedMetres : -1e30f;
    size_t next = SIZE_MAX;
    for (size_t i = 0; i < rings_.size(); ++i) {
        Object* ring = rings_[i].ring.get();
        if (ring && ring->activeInHierarchy() && ring->transform().position().z > from) {
            next = i;
            break;
        }
    }
    // Leaves a running pulse alone; restarting it each frame would hold it at its beginning.
    if (next == current_) return;
    stopPulse();
    if (next != SIZE_MAX) startPulse(next);
}

// Also clears current_, so the first update after enabling starts a pulse again.
void Nextringpulse::onDisable() { stopPulse(); }

void Nextringpulse::stopPulse() {
    if (current_ >= rings_.size()) {
        current_ = SIZE_MAX;
        return;
    }
    Ring& r = rings_[current_];
    current_ = SIZE_MAX;
    Object* picture = r.glow ? r.glow.get() : r.ring.get();
    if (!picture) return;
    // Stopped before the resting values are restored, or the looping tweens would go on
    // overwriting them.
    Tween::stop(*picture);
    if (r.glow) picture->transform().setLocalScale(r.scale);
    if (MeshRenderer* m = rendererOf(picture)) m->setColor(r.color);
}

void Nextringpulse::startPulse(size_t index) {
    Ring& r = rings_[index];
    Object* picture = r.glow ? r.glow.get() : r.ring.get();
    if (!picture) return;
    // Set once there is something to pulse; a ring whose object is gone leaves current_ at none.
    current_ = index;
    const TweenParams params{.duration = Pulseseconds, .ease = Ease::OutSine, .loop = TweenLoop::PingPong};
    if (r.glow) Tween::scaleTo(*picture, r.scale * Pulsescale, params);
    Tween::colorTo(*picture, Pulsecolor, params);
}

void Nextringpulse::registerType(TypeRegistry& registry) {
    registry.add<Nextringpulse>("Nextringpulse")
        .field("Pulsescale", &Nextringpulse::Pulsescale)
        .field("Pulseseconds", &Nextringpulse::Pulseseconds)
        .field("Pulsecolor", &Nextringpulse::Pulsecolor);
}

}  // namespace ws
