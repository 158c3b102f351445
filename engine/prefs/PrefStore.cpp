#include "engine/prefs/PrefStore.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/CorruptFile.h"
#include "engine/prefs/DataDir.h"

namespace ws {

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& dataDir) {
    try {
        return openFile(dataDir);
    } catch (const std::exception& e) {
        Log::error(std::string("progress: cannot open the store: ") + e.what() + "; progress will not be saved");
    } catch (...) {
        Log::error("progress: cannot open the store; progress will not be saved");
    }
    return inMemory();
}

std::unique_ptr<PrefStore> PrefStore::inMemory() { return std::unique_ptr<PrefStore>(new PrefStore()); }

std::unique_ptr<PrefStore> PrefStore::openFile(const std::filesystem::path& dataDir) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->path_ = dataDir / "progress.db";
    const std::string path = store->path_.string();

    std::string error;
    if (!createPrivateDirectories(dataDir, error)) {
        Log::error("progress: " + error + "; progress will not be saved");
        return store;
    }
    PrefFile::Opened opened = PrefFile::open(store->path_);
    if (opened.state == PrefFile::State::Damaged) {
        const auto aside = moveCorruptAside(store->path_, error);
        if (!aside) {
            Log::error("progress: " + path + " is damaged (" + opened.reason + ") and " + error +
                       "; progress will not be saved");
            return store;
        }
        Log::error("progress: " + path + " is damaged (" + opened.reason + "); moved it to " + aside->string() +
                   " and starting fresh");
        opened = PrefFile::open(store->path_);
    }
    for (auto& [key, value] : opened.rows) store->values_.insert_or_assign(std::move(key), std::move(value));
    if (opened.state != PrefFile::State::Writable) {
        Log::error("progress: cannot save to " + path + " (" + opened.reason + "); progress will not be saved");
        return store;
    }
    store->file_ = std::move(opened.file);
    return store;
}

PrefStore::~PrefStore() {
    // Last chance for changes a failing disk refused earlier.
    if (file_ && !unsaved_.empty() && !save()) {
        Log::error("progress: " + std::to_string(unsaved_.size()) + " changes could not be saved to " +
                   path_.string() + ": " + file_->lastError());
    }
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PrefStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

std::string PrefStore::getString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void PrefStore::setInt(std::string_view key, int value) { set(key, value); }

void PrefStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PrefStore::set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value && !unsaved_.contains(key)) {
        return;  // already on disk
    } else {
        it->second = std::move(value);
    }
    if (!file_) return;
    if (!unsaved_.contains(key)) unsaved_.emplace(key);

    const int failedBefore = failedWrites_;
    if (save()) {
        if (failedBefore > 0) {
            Log::info("progress: saving to " + path_.string() + " works again after " +
                      std::to_string(failedBefore) + " failed writes");
        }
        return;
    }
    // One line per run of failures: a full disk would otherwise log on every change.
    if (failedBefore == 0) {
        Log::error("progress: cannot save \"" + std::string(key) + "\" to " + path_.string() + ": " +
                   file_->lastError() + "; keeping it in memory, retrying on each change, not logging again");
    }
}

// Writes every unsaved value (the new one and any a failing disk refused before)
// in one transaction.
bool PrefStore::save() {
    std::vector<PrefEntry> entries;
    entries.reserve(unsaved_.size());
    for (const std::string& key : unsaved_) entries.push_back({key, &values_.find(key)->second});
    if (!file_->write(entries)) {
        ++failedWrites_;
        return false;
    }
    failedWrites_ = 0;
    unsaved_.clear();
    return true;
}

}  // namespace ws
