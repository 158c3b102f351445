/*
 * Keeps the fastest run of each level in a map and mirrors it to disk. open() fills the map from
 * the file; after that runs enter through offer(), which settles the ghost file first and then
 * saves the whole table. path_ decides whether the disk is used: while it is empty, runs are still
 * compared and kept, but no file is touched. ghost() ties the two files together by comparing
 * their times.
 */
#include "game/state/BestRuns.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"

namespace ws {
namespace {

// Written by save() and compared by open(), which leaves a file with a higher number alone.
constexpr int kVersion = 1;

// The run stored for one level, or why it cannot be read.
std::optional<BestRuns::Run> readRun(const nlohmann::json& v, std::string& problem, const std::string& where) {
    if (!v.is_object() || !v.contains("time") || !v["time"].is_number() || !v.contains("stars") ||
        !v["stars"].is_number_integer()) {
        problem = where + ": needs \"time\" (seconds) and \"stars\" (a whole number)";
        return std::nullopt;
    }
    BestRuns::Run r{v["time"].get<float>(), v["stars"].get<int>()};
    if (!std::isfinite(r.time) || r.time <= 0 || r.stars < 0 || r.stars > 3) {
        problem = where + ": \"time\" must be above 0 and \"stars\" from 0 to 3";
        return std::nullopt;
    }
    return r;
}

}  // namespace

std::unique_ptr<BestRuns> BestRuns::inMemory() { return std::unique_ptr<BestRuns>(new BestRuns()); }

std::unique_ptr<BestRuns> BestRuns::open(const std::filesystem::path& dataDir) {
    std::unique_ptr<BestRuns> store(new BestRuns());
    store->path_ = locateDataFile(dataDir, "bestruns.json", "best runs");
    const auto text = readDataFile(store->path_);
    // With no text to read the store starts empty but keeps path_, so the first kept run writes
    // there.
    if (!text) return store;
    std::string problem;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer()) {
            problem = "\"version\" is missing";
        } else if (doc["version"].get<int>() > kVersion) {
            // A newer game's file: kept as it is, and nothing written over it.
            Log::warning("best runs: " + store->path_.string() + " has version " +
                         std::to_string(doc["version"].get<int>()) + ", newer than this game reads; not used");
            store->path_.clear();
            return store;
        } else if (!doc.contains("levels") || !doc["levels"].is_object()) {
            problem = "\"levels\" must be an object";
        } else {
            for (const auto& [key, value] : doc["levels"].items()) {
                const std::string where = "levels \"" + key + "\"";
                int level = 0;
                try {
                    size_t used = 0;
                    level = std::stoi(key, &used);
                    // stoi stops at the first character that is no digit, so "3x" would pass as 3;
                    // used is then 1 while the key has 2 characters. The throw joins stoi's own
                    // failures in the catch below.
                    if (used != key.size() || level < 1) throw std::invalid_argument(key);
                } catch (const std::exception&) {
                    problem = where + ": not a level number";
                    break;
                }
                auto run = readRun(value, problem, where);
                if (!run) break;
                store->runs_[level] = *run;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        store->path_ = setDamagedDataFileAside(store->path_, problem, "best runs", "starting over");
        // Levels read before the bad entry are dropped too, so a damaged file does not count in
        // part.
        store->runs_.clear();
    }
    return store;
}

std::optional<BestRuns::Run> BestRuns::best(int level) const {
    auto it = runs_.find(level);
    if (it == runs_.end()) return std::nullopt;
    return it->second;
}

bool BestRuns::offer(int level, Run run, const GhostTrack* ghost) {
    // NaN answers false to a comparison and would get past both time tests, hence the finite
    // check.
    if (!std::isfinite(run.time) || run.time <= 0) return false;
    auto it = runs_.find(level);
    // Stars do not count and a tie keeps the older run: against a stored 43.44 s, another 43.44 s
    // with more stars is refused, while 43.40 s with fewer stars wins.
    if (it != runs_.end() && it->second.time <= run.time) return false;
    runs_[level] = run;
    if (!path_.empty()) {
        const std::filesystem::path file = ghostPath(level);
        std::error_code ec;
        if (ghost && !ghost->poses.empty()) {
            GhostTrack stored = *ghost;
            // The ghost takes the run's own time, because ghost() later matches the two by time. A
            // copy is changed, as the caller's track is const.
            stored.time = run.time;
            if (!locateDataFile(file.parent_path(), file.filename().string(), "ghost").empty()) {
                if (std::string error = writeFileAtomically(file, stored.toJson(level)); !error.empty())
                    Log::error("ghost: " + error);
            }
        } else {
            std::filesystem::remove(file, ec);  // the old ghost would race a run it no longer is
        }
    }
    save();
    return true;
}

std::filesystem::path BestRuns::ghostPath(int level) const {
    // Without this, an in-memory store would name ghosts/level3.json relative to the working
    // directory.
    if (path_.empty()) return {};
    return path_.parent_path() / "ghosts" / ("level" + std::to_string(level) + ".json");
}

std::optional<GhostTrack> BestRuns::ghost(int level) const {
    const auto run = best(level);
    const std::filesystem::path file = ghostPath(level);
    if (!run || file.empty()) return std::nullopt;
    const auto text = readDataFile(file);
    if (!text) return std::nullopt;
    std::string problem;
    bool newer = false;
    auto track = GhostTrack::fromJson(*text, level, problem, newer);
    if (!track) {
        // A newer game's ghost stays where it is; one that is unreadable for another reason is set
        // aside.
        if (newer) {
            Log::warning("ghost: " + file.string() + ": " + problem + "; not shown");
        } else {
            setDamagedDataFileAside(file, problem, "ghost", "no ghost in this level until a new best");
        }
        return std::nullopt;
    }
    // Written before its best: a run killed in between leaves a ghost of a run that is not the best.
    if (std::abs(track->time - run->time) > 0.01f) {
        Log::warning("ghost: " + file.string() + " is of a " + std::to_string(track->time) +
                     " s run, not the best one; not shown");
        return std::nullopt;
    }
    return track;
}

bool BestRuns::save() const {
    if (path_.empty()) return false;
    nlohmann::json levels = nlohmann::json::object();
    // Level numbers become text, as JSON object keys are strings; open() turns them back with
    // stoi.
    for (const auto& [level, run] : runs_) levels[std::to_string(level)] = {{"time", run.time}, {"stars", run.stars}};
    const nlohmann::json doc{{"version", kVersion}, {"levels", levels}};
    if (std::string error = writeFileAtomically(path_, doc.dump(2) + "\n"); !error.empty()) {
        Log::error("best runs: " + error);
        return false;
    }
    return true;
}

}  // namespace ws
