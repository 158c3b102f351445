#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "game/state/GhostTrack.h"

namespace ws {

// The best completed run of each level: <data-dir>/bestruns.json, apart from the
// progress table so that no stored progress key changes. Shaped
//   {"version": 1, "levels": {"3": {"time": 43.44, "stars": 2}}}
// A better run is a faster one. Each new best writes the whole file through a
// temporary file and a rename; a damaged file is moved aside and the bests start over.
// The ghost of each best (GhostTrack) is a file of its own, <data-dir>/ghosts/level<N>.json,
// written before the best that names it; a ghost whose time is not the best's is not shown.
class BestRuns {
public:
    struct Run {
        float time = 0;  // seconds from the launch to the finish
        int stars = 0;
    };

    static std::unique_ptr<BestRuns> open(const std::filesystem::path& dataDir);
    static std::unique_ptr<BestRuns> inMemory();

    std::optional<Run> best(int level) const;
    // Keeps the run if it beats the stored one (or none is stored); true when kept. A kept
    // run's ghost replaces the old one (none given: the old one is removed).
    bool offer(int level, Run run, const GhostTrack* ghost = nullptr);
    // The ghost of the level's best run; nothing (with a log line naming the file and the
    // fault) when it is missing, damaged, from a newer game or of another run.
    std::optional<GhostTrack> ghost(int level) const;
    std::filesystem::path ghostPath(int level) const;

    const std::filesystem::path& path() const { return path_; }

private:
    BestRuns() = default;
    bool save() const;

    std::map<int, Run> runs_;
    std::filesystem::path path_;  // empty: in memory only
};

}  // namespace ws
