/*
 * Records a run as poses at even steps of run time, gives the pose at a chosen time, and turns the
 * track into JSON and back. record() and at() share one rule, that pose i belongs to i / rate
 * seconds, so the rate must stay the same once recording starts. fromJson() stops at the first
 * problem it reports, so a caller gets a whole track or none. It does not restore the last sample
 * that record() works from, so a loaded track is for at(), not for further recording.
 */
#include "game/state/GhostTrack.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/prefs/SettingsStore.h"

namespace ws {
namespace {

constexpr const char* kFormat = "wingsuit-ghost";
constexpr float kWorld = 100000.0f;  // the physics layer's own limit on positions

GhostTrack::Pose mix(const GhostTrack::Pose& a, const GhostTrack::Pose& b, float f) {
    return {a.position + (b.position - a.position) * f, math::interpolate(a.rotation, b.rotation, f)};
}

// Works in double so the JSON shows a short number: 1.2345 at scale 100 is written as 1.23.
double rounded(float v, double scale) { return std::round(static_cast<double>(v) * scale) / scale; }

// The type test comes first because get<double>() throws on a string.
bool finiteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace

void GhostTrack::record(float t, const Pose& pose) {
    // A dropped call leaves the last sample untouched, so the next good one still interpolates
    // from it.
    if (!std::isfinite(t) || t < lastTime_ || poses.size() >= kMaxPoses) return;
    if (poses.empty()) {
        poses.push_back(pose);  // the first pose stands for run time 0
    } else {
        // The due time comes from the number of poses, not from adding steps, so rounding errors
        // do not build up. At rate 10, calls at 0 s and 0.25 s add the samples for 0.1 and 0.2,
        // mixed at 0.4 and 0.8; the one for 0.3 waits for a later call.
        for (float due = static_cast<float>(poses.size()) / rate; due <= t && poses.size() < kMaxPoses;
             due = static_cast<float>(poses.size()) / rate) {
            const float span = t - lastTime_;
            // A repeated time makes the span 0; the new pose is then taken whole instead of
            // dividing by zero.
            poses.push_back(span > 0 ? mix(last_, pose, (due - lastTime_) / span) : pose);
        }
    }
    last_ = pose;
    lastTime_ = t;
}

std::optional<GhostTrack::Pose> GhostTrack::at(float t) const {
    if (poses.empty()) return std::nullopt;
    // At rate 10, 1.26 s becomes 12.6: poses 12 and 13 mixed at 0.6. Times before the start count
    // as 0.
    const float at = std::max(0.0f, t * rate);
    const auto i = static_cast<size_t>(at);
    // The last pose has no neighbour to mix with, so it holds from its own time on; this also
    // covers a track of one pose.
    if (i + 1 >= poses.size()) return poses.back();
    return mix(poses[i], poses[i + 1], at - static_cast<float>(i));
}

std::string GhostTrack::toJson(int level) const {
    nlohmann::ordered_json track = nlohmann::ordered_json::array();
    for (const Pose& p : poses) {
        // Normalised before rounding, and written w first, the order fromJson() reads.
        const Quat q = glm::normalize(p.rotation);
        track.push_back({rounded(p.position.x, 100), rounded(p.position.y, 100), rounded(p.position.z, 100),
                         rounded(q.w, 1e4), rounded(q.x, 1e4), rounded(q.y, 1e4), rounded(q.z, 1e4)});
    }
    nlohmann::ordered_json ringTimes = nlohmann::ordered_json::array();
    for (float r : rings) ringTimes.push_back(rounded(r, 1000));
    const nlohmann::ordered_json doc{{"format", kFormat}, {"version", kVersion}, {"level", level}, {"time", time},
                             {"suit", suit},      {"rate", rate},        {"rings", ringTimes}, {"track", track}};
    // One pose a line keeps the file readable and diffable.
    std::string out = doc.dump();
    std::string spaced;
    spaced.reserve(out.size() + poses.size());
    // In the compact dump "],[" occurs only between poses, since the rings are a flat list. The
    // comma is written with a line break and skipped, and the '[' is copied on the next turn.
    for (size_t i = 0; i < out.size(); ++i) {
        spaced += out[i];
        if (out[i] == ']' && i + 1 < out.size() && out[i + 1] == ',' && i + 2 < out.size() && out[i + 2] == '[') {
            spaced += ",\n";
            ++i;
        }
    }
    return spaced + "\n";
}

std::optional<GhostTrack> GhostTrack::fromJson(std::string_view text, int level, std::string& problem, bool& newer) {
    newer = false;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        problem = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!doc.is_object() || doc.value("format", std::string()) != kFormat) {
        problem = std::string("\"format\" is not \"") + kFormat + "\"";
        return std::nullopt;
    }
    if (!doc.contains("version") || !doc["version"].is_number_integer()) {
        problem = "\"version\" is missing or not a whole number";
        return std::nullopt;
    }
    const int version = doc["version"].get<int>();
    // Tested ahead of the fields below, whose layout a later version may change; only this case
    // sets `newer`.
    if (version > kVersion) {
        newer = true;
        problem = "version " + std::to_string(version) + " is newer than this game reads (up to " +
                  std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    if (version < 1) {
        problem = "version " + std::to_string(version) + " is older than any this game reads (from 1)";
        return std::nullopt;
    }
    // Names the field in `problem` when its check fails. The calls are chained with ||, so the
    // first failure ends the chain and its message stands. Inside each check, contains() and the
    // type test come before the value is read.
    auto need = [&](const char* key, bool ok, const char* what) {
        if (!ok) problem = std::string("\"") + key + "\" " + what;
        return ok;
    };
    if (!need("level", doc.contains("level") && doc["level"].is_number_integer() && doc["level"].get<int>() == level,
              ("must be " + std::to_string(level)).c_str()) ||
        !need("time", doc.contains("time") && finiteNumber(doc["time"]) && doc["time"].get<double>() > 0,
              "must be a number above 0") ||
        !need("suit", doc.contains("suit") && doc["suit"].is_number_integer() && doc["suit"].get<int>() >= 1 &&
                          doc["suit"].get<int>() <= 5,
              "must be a whole number from 1 to 5") ||
        !need("rate", doc.contains("rate") && finiteNumber(doc["rate"]) && doc["rate"].get<double>() >= 1 &&
                          doc["rate"].get<double>() <= 100,
              "must be a number from 1 to 100") ||
        !need("rings", doc.contains("rings") && doc["rings"].is_array(), "must be a list") ||
        !need("track", doc.contains("track") && doc["track"].is_array() && !doc["track"].empty(),
              "must be a list of poses, not empty")) {
        return std::nullopt;
    }
    GhostTrack g;
    g.time = doc["time"].get<float>();
    g.suit = doc["suit"].get<int>();
    g.rate = doc["rate"].get<float>();
    for (size_t i = 0; i < doc["rings"].size(); ++i) {
        const auto& r = doc["rings"][i];
        // Equal times pass: 5.2 after 5.2 is kept, 5.1 after 5.2 is refused. The comparison is
        // made in float, as the stored time is.
        if (!finiteNumber(r) || r.get<double>() < 0 || (!g.rings.empty() && r.get<float>() < g.rings.back())) {
            problem = "\"rings\" entry " + std::to_string(i) + " must be a time no earlier than the one before";
            return std::nullopt;
        }
        g.rings.push_back(r.get<float>());
    }
    const auto& track = doc["track"];
    // The same limit record() keeps, tested before memory is reserved.
    if (track.size() > kMaxPoses) {
        problem = "\"track\" has " + std::to_string(track.size()) + " poses, more than " + std::to_string(kMaxPoses);
        return std::nullopt;
    }
    g.poses.reserve(track.size());
    for (size_t i = 0; i < track.size(); ++i) {
        const auto& p = track[i];
        // Seven finite numbers are settled first; `ok` then keeps the later steps from reading a
        // malformed entry.
        bool ok = p.is_array() && p.size() == 7 && std::all_of(p.begin(), p.end(), finiteNumber);
        for (size_t k = 0; ok && k < 3; ++k) ok = std::abs(p[k].get<double>()) < kWorld;
        Quat q(1, 0, 0, 0);
        if (ok) {
            q = Quat(p[3].get<float>(), p[4].get<float>(), p[5].get<float>(), p[6].get<float>());
            // Rounding to four places leaves a length near 1, which normalize() below evens out. A
            // quaternion near zero has no usable direction, so short ones are refused.
            ok = glm::length(q) > 0.5f;
        }
        if (!ok) {
            problem = "\"track\" pose " + std::to_string(i) + " must be [x, y, z, qw, qx, qy, qz] inside the world";
            return std::nullopt;
        }
        g.poses.push_back({Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()), glm::normalize(q)});
    }
    return g;
}

// Anything stored other than "off" counts as on, as does having no store.
bool GhostSetting::shown(const SettingsStore* store) { return !store || store->get(kKey, "on") != "off"; }

// Without a store the ghost reads as on each time, so the result is false on every call and
// nothing is kept.
bool GhostSetting::toggle(SettingsStore* store) {
    const bool next = !shown(store);
    if (store) store->set(kKey, next ? "on" : "off");
    return next;
}

}  // namespace ws
