/*
 * Loads string settings from a JSON file into a map and writes the whole map back when a value
 * changes. Lookups touch only the map; open fills it once, and set updates it before calling save.
 * path_ decides whether save has anywhere to write.
 */
#include "engine/prefs/SettingsStore.h"


#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"

namespace ws {

std::unique_ptr<SettingsStore> SettingsStore::inMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& dataDir) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->path_ = locateDataFile(dataDir, "settings.json", "settings");
    const auto text = readDataFile(store->path_);
    // With no text to read, the store starts empty but keeps path_, so a later set still tries to
    // write there.
    if (!text) return store;
    std::string problem;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) {
            problem = "not a JSON object";
        } else {
            for (const auto& [key, value] : doc.items()) {
                // An unknown kind of value is skipped, not fatal: a newer game may have written it.
                if (value.is_string()) store->values_[key] = value.get<std::string>();
            }
        }
    } catch (const nlohmann::json::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        // Later saves go to whatever path this returns, not necessarily the one that was read.
        store->path_ = setDamagedDataFileAside(store->path_, problem, "settings", "using the defaults");
        store->values_.clear();
    }
    return store;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string SettingsStore::get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

bool SettingsStore::set(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    // An unchanged value returns early, which spares rewriting the whole file.
    if (it != values_.end() && it->second == value) return true;
    values_.insert_or_assign(std::string(key), std::string(value));
    return save();
}

bool SettingsStore::save() {
    // For an in-memory store a changing set therefore returns false, though values_ already holds
    // the new value.
    if (path_.empty()) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    if (std::string error = writeFileAtomically(path_, doc.dump(2) + "\n"); !error.empty()) {
        Log::error("settings: " + error);
        return false;
    }
    return true;
}

}  // namespace ws
