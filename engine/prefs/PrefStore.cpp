/*
 * Keeps preferences in a map and carries changes to a PrefFile through a set of unsaved keys. A
 * set stores the value, marks its key in unsaved_ and, outside a batch, goes on to commitUnsaved,
 * which connects first if file_ is null and then has save write the whole set. A key leaves
 * unsaved_ only after a write that succeeded. An empty dataDir_ switches this path off.
 */
#include "engine/prefs/PrefStore.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/CorruptFile.h"
#include "engine/prefs/DataDir.h"

namespace ws {

// An exception ends in a store with an empty dataDir_, which never retries; a file that merely
// fails to open still gives the store from openFile, which does.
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
    // Both paths are set before connect, which reads them, and stay set when it fails, so that
    // later changes are still recorded for a retry.
    store->dataDir_ = dataDir;
    store->path_ = dataDir / "progress.db";
    std::string why;
    if (!store->connect(why)) {
        Log::error("progress: cannot save to " + store->path_.string() + " (" + why +
                   "); keeping progress in memory and trying again at each change");
    }
    return store;
}

bool PrefStore::connect(std::string& why) {
    const std::string path = path_.string();
    if (!createPrivateDirectories(dataDir_, why)) return false;
    PrefFile::Opened opened = PrefFile::open(path_);
    if (opened.state == PrefFile::State::Damaged) {
        std::string error;
        const auto aside = moveCorruptAside(path_, error);
        if (!aside) {
            why = "the file is damaged (" + opened.reason + ") and " + error;
            return false;
        }
        Log::error("progress: " + path + " is damaged (" + opened.reason + "); moved it to " + aside->string() +
                   " and starting fresh");
        // A second Damaged result is not moved aside again; it falls through to the state check
        // below and is reported in `why`.
        opened = PrefFile::open(path_);
    }
    // What is on disk fills in what this run has not changed itself.
    for (auto& [key, value] : opened.rows) {
        if (!unsaved_.contains(key)) values_.insert_or_assign(std::move(key), std::move(value));
    }
    // Tested after the merge, because an Unavailable file can still hand back rows worth reading.
    if (opened.state != PrefFile::State::Writable) {
        why = opened.reason;
        return false;
    }
    file_ = std::move(opened.file);
    return true;
}

PrefStore::~PrefStore() {
    // Last chance for changes a failing disk refused earlier.
    std::string why;
    if (!file_ && !unsaved_.empty() && !dataDir_.empty() && !connect(why)) {
        Log::error("progress: " + std::to_string(unsaved_.size()) + " changes could not be saved to " +
                   path_.string() + ": " + why);
    }
    // A connect that succeeded just above has set file_, so the keys are written here; after a
    // failed one file_ is still null and the loss is logged once.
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
    // The value goes in before its key joins unsaved_, because save looks up each unsaved key
    // without testing that it was found.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value && !unsaved_.contains(key)) {
        return;  // already on disk
    } else {
        it->second = std::move(value);
    }
    if (dataDir_.empty()) return;  // in memory only
    if (!unsaved_.contains(key)) unsaved_.emplace(key);
    if (batchDepth_ > 0) return;  // the batch's end commits it with the others
    commitUnsaved(key);
}

void PrefStore::endBatch() {
    // Only the outermost batch commits: with two nested, the inner end takes the depth from 2 to 1
    // and returns, the outer one reaches 0 and saves.
    if (--batchDepth_ > 0 || unsaved_.empty()) return;
    commitUnsaved(*unsaved_.begin());
}

// `key` only names an entry for the log, as save writes them all. From endBatch it is a view into
// unsaved_, which a successful save clears, so read it only after a failure.
void PrefStore::commitUnsaved(std::string_view key) {
    if (!file_) {
        // The store could not be opened at start (a lock, a full disk, a read-only mount):
        // the cause may have cleared.
        std::string why;
        if (!connect(why)) {
            // Not logged here, since openFile already reported that the file could not be opened.
            ++failedWrites_;
            return;
        }
        Log::info("progress: " + path_.string() + " can be written again; saving " +
                  std::to_string(unsaved_.size()) + " changes kept in memory");
    }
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
bool PrefStore::flush() { return !file_ || unsaved_.empty() || save(); }

bool PrefStore::save() {
    std::vector<PrefEntry> entries;
    entries.reserve(unsaved_.size());
    // The entries only point into unsaved_ and values_, so neither may change until write returns.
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
