/*
 * Records a run's input events with their frame numbers, or feeds them back at the same frames.
 * takeHeader puts the recorded level, suit and seed into the options, so it must run before the
 * level is built from them. install then hooks the input layer, as a feed for a replay or a tap
 * for a recording. The run loop asks framesDue how many steps to run and done when to stop, and
 * calls finish last.
 */
#include "app/ReplaySession.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace ws {
namespace {

// A replay recorded on another screen size: pixels move with the screen.
void rescale(InputEvent& event, glm::vec2 scale) {
    if (auto* m = std::get_if<PointerMoveEvent>(&event)) m->position *= scale;
    if (auto* b = std::get_if<PointerButtonEvent>(&event); b && b->position) *b->position *= scale;
    if (auto* t = std::get_if<TouchEvent>(&event)) t->position *= scale;
}

}  // namespace

std::optional<std::string> ReplaySession::takeHeader(Options& o) {
    if (!o.replay) return std::nullopt;
    try {
        const InputRecording r = InputRecording::load(*o.replay);
        // Checked before anything is assigned, so a mismatch leaves the options as they were.
        if (o.level && *o.level != r.level) {
            return "--replay " + *o.replay + " is a run of level " + std::to_string(r.level) + ", not of --level " +
                   std::to_string(*o.level);
        }
        o.level = r.level;
        o.suit = r.suit;
        o.seed = r.seed;
    } catch (const InputRecordingError& e) {
        return e.what();
    }
    return std::nullopt;
}

std::shared_ptr<ReplaySession> ReplaySession::install(Engine& engine, Input& input, const Options& o, std::string& error) {
    if (!o.record && !o.replay) return nullptr;
    auto s = std::make_shared<ReplaySession>();
    s->input_ = &input;
    auto* ui = engine.services().get<ui::UiSystem>();
    // Replay comes first: with both options given, nothing is recorded.
    if (o.replay) {
        try {
            s->recording_ = InputRecording::load(*o.replay);
        } catch (const InputRecordingError& e) {
            error = e.what();
            return nullptr;
        }
        s->replaying_ = true;
        s->file_ = *o.replay;
        ReplaySession* self = s.get();
        // The callback holds a plain pointer, so the session must outlive the input layer's use of
        // it.
        input.setFeed([self, ui](int frame, std::vector<InputEvent>& into) {
            const auto& events = self->recording_.events;
            // Recorded at 800x600 and replayed at 1600x1200, the scale is 2 and a press at (100,
            // 50) lands at (200, 100).
            const glm::vec2 scale = ui ? ui->screenSize() / glm::vec2(self->recording_.screen) : glm::vec2(1.0f);
            // Takes every event due by this frame, several if they share one, and next_ ensures
            // each is handed over once.
            while (self->next_ < events.size() && events[self->next_].frame <= frame) {
                InputEvent e = events[self->next_++].event;
                if (scale != glm::vec2(1.0f)) rescale(e, scale);
                into.push_back(std::move(e));
            }
        });
        return s;
    }
    s->file_ = *o.record;
    s->recording_.level = o.level.value_or(1);
    s->recording_.suit = o.suit;
    s->recording_.seed = o.seed;
    ReplaySession* self = s.get();
    // The window sets the UI's size after the engine is made: taken with the first event.
    input.setTap([self, ui](int frame, const InputEvent& e) {
        if (ui && self->recording_.events.empty()) self->recording_.screen = glm::ivec2(glm::round(ui->screenSize()));
        self->recording_.events.push_back({frame, e});
    });
    return s;
}

int ReplaySession::framesDue(double displaySeconds) {
    // Counted in steps, not seconds; the fraction left over carries into the next call, so 2.5
    // steps due give 2 now and leave 0.5.
    carried_ += displaySeconds / Time::kFixedStep;
    // The slack absorbs rounding: six frames of 1/150 s are exactly one step.
    const double due = std::floor(carried_ + 1e-6);
    // The slack can round up to a step not quite reached, which would leave a tiny negative
    // remainder.
    carried_ = std::max(0.0, carried_ - due);
    if (due > Time::kMaxStepsPerFrame) {
        carried_ = 0;  // too far behind (a stall): drop the backlog as the engine does
        return Time::kMaxStepsPerFrame;
    }
    return static_cast<int>(due);
}

bool ReplaySession::done() const { return replaying_ && input_->frame() >= recording_.frames; }

bool ReplaySession::finish(std::string& error) {
    if (replaying_) return true;
    // The length comes from the same frame counter done compares against, so a replay also runs
    // the quiet frames after the last event.
    recording_.frames = input_->frame();
    return recording_.save(file_, error);
}

}  // namespace ws
