#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace ws {

class SettingsStore;

// What the ghost of a level's best run needs: the player's pose sampled at a fixed rate
// of run time (the HUD's clock, from the launch), the run time at each ring and the suit.
// Kept beside the best runs as <data-dir>/ghosts/level<N>.json, shaped
//   {"format": "wingsuit-ghost", "version": 1, "level": 3, "time": 43.42, "suit": 4,
//    "rate": 10, "rings": [5.2, 11.9], "track": [[x, y, z, qw, qx, qy, qz], ...]}
// where track entry i is the pose at i / rate seconds.
class GhostTrack {
public:
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static constexpr int kVersion = 1;
    static constexpr float kRate = 10.0f;         // samples a second: smooth enough once interpolated
    static constexpr size_t kMaxPoses = 20 * 60 * 10;  // twenty minutes; later poses are dropped

    float time = 0;            // run time at the finish
    int suit = 4;              // 1 to 5
    float rate = kRate;
    std::vector<float> rings;  // run time at each ring, in the order flown
    std::vector<Pose> poses;   // poses[i] at i / rate

    // Takes the pose at run time `t` (never earlier than the last one); the samples due
    // since the last call are interpolated between the two.
    void record(float t, const Pose& pose);
    // The pose at run time `t`, interpolated; the first or last one outside the track.
    std::optional<Pose> at(float t) const;
    // Seconds from the first pose to the last.
    float length() const { return poses.empty() ? 0.0f : static_cast<float>(poses.size() - 1) / rate; }

    std::string toJson(int level) const;
    // The track of `level` in `text`, or nothing with `problem` saying why. `newer` is set
    // when the file comes from a newer game (not damaged, only unreadable here).
    static std::optional<GhostTrack> fromJson(std::string_view text, int level, std::string& problem, bool& newer);

private:
    float lastTime_ = -1.0f;
    Pose last_;
};

// The player's switch for the ghost, in the settings store apart from progress; on unless
// turned off.
struct GhostSetting {
    static constexpr std::string_view kKey = "ghost";
    static bool shown(const SettingsStore* store);
    // Flips it and stores it; returns the new value.
    static bool toggle(SettingsStore* store);
};

}  // namespace ws
