#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace ws {

// The best completed run of each level: <data-dir>/bestruns.json, apart from the
// progress table so that no stored progress key changes. Shaped
//   {"version": 1, "levels": {"3": {"time": 43.44, "stars": 2}}}
// A better run is a faster one. Each new best writes the whole file through a
// temporary file and a rename; a damaged file is moved aside and the bests start over.
class BestRuns {
public:
    struct Run {
        float time = 0;  // seconds from the launch to the finish
        int stars = 0;
    };

    static std::unique_ptr<BestRuns> open(const std::filesystem::path& dataDir);
    static std::unique_ptr<BestRuns> inMemory();

    std::optional<Run> best(int level) const;
    // Keeps the run if it beats the stored one (or none is stored); true when kept.
    bool offer(int level, Run run);

    const std::filesystem::path& path() const { return path_; }

private:
    BestRuns() = default;
    bool save() const;

    std::map<int, Run> runs_;
    std::filesystem::path path_;  // empty: in memory only
};

}  // namespace ws
