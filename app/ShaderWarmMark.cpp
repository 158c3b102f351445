/*
 * Compares a stamp of GL version and drawing code with the stored one, so a change to either asks
 * for the warm-up again until a full frame is drawn.
 */
#include "app/ShaderWarmMark.h"

#include "engine/prefs/SettingsStore.h"

namespace ws {

ShaderWarmMark::ShaderWarmMark(SettingsStore& settings, std::string_view glVersion, std::string_view drawing)
    : settings_(settings), value_(std::string(glVersion) + " / " + std::string(drawing)) {
    marked_ = settings_.get(kKey) == value_;
}

bool ShaderWarmMark::warmUpWanted() const { return !marked_; }

void ShaderWarmMark::firstFullFrameDrawn() {
    if (marked_) return;
    marked_ = true;
    settings_.set(kKey, value_);
}

}  // namespace ws
