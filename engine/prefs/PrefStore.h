#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/prefs/PrefFile.h"

namespace ws {

// The player's progress and settings: integers and strings by key, in
// <data-dir>/progress.db. Reads come from memory. Every set is committed before it
// returns, or, inside a Batch, with the batch's other sets in one transaction. When the
// file cannot be opened or written the game carries on with the memory values and retries
// (opening, then the unsaved values) on the next set. Use from one thread.
class PrefStore {
public:
    // Never throws. A damaged file is moved aside and the game starts on defaults.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& dataDir);
    // Nothing is saved: for tests and tools.
    static std::unique_ptr<PrefStore> inMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool hasKey(std::string_view key) const;
    // 0 when absent or holding a string.
    int getInt(std::string_view key) const;
    // "" when absent or holding an int.
    std::string getString(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    // Writes what an earlier set could not (a phone's app may be stopped in the
    // background); true when nothing is left unsaved.
    bool flush();

    // The sets of one event (a level's unlock and its cash, a purchase) while it lives are
    // committed together when it ends: a kill in between keeps all or none of them.
    class Batch {
    public:
        explicit Batch(PrefStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefStore& store_;
    };
    [[nodiscard]] Batch batch() { return Batch(*this); }

private:
    PrefStore() = default;
    static std::unique_ptr<PrefStore> openFile(const std::filesystem::path& dataDir);
    // Opens the file for writing; false, with the reason in `why`, when it cannot.
    bool connect(std::string& why);
    void set(std::string_view key, PrefValue value);
    void endBatch();
    void commitUnsaved(std::string_view key);
    bool save();

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved_;
    std::unique_ptr<PrefFile> file_;
    std::filesystem::path dataDir_;  // empty: in memory only
    std::filesystem::path path_;
    int failedWrites_ = 0;
    int batchDepth_ = 0;
};

}  // namespace ws
