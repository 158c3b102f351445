#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Quality.h"

namespace ws {

class SettingsStore;

// Which graphics quality a windowed run draws at: --quality when given, else the
// stored setting ("quality" in the settings store), else Medium while the first
// run times its early frames and stores the quality they call for.
class QualityChoice {
public:
    static constexpr const char* kKey = "quality";
    static constexpr int kSkippedFrames = 30;  // start-up frames load and warm caches
    static constexpr int kProbeFrames = 60;

    QualityChoice(SettingsStore& settings, const std::optional<std::string>& forced);

    // Read each frame: the settings page may have changed it.
    Quality current() const;
    bool probing() const { return probing_; }
    // A frame's cost in ms, timed until the driver finished it, of a frame that drew the
    // 3D world; decides after enough.
    void addProbeFrame(double ms);

private:
    SettingsStore& settings_;
    std::optional<Quality> forced_;
    bool probing_ = false;
    int seen_ = 0;
    std::vector<double> times_;
};

}  // namespace ws
