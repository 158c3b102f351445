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
// returns; when the file cannot be written the game carries on with the memory values
// and retries the unsaved ones on the next set. Use from one thread.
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

private:
    PrefStore() = default;
    static std::unique_ptr<PrefStore> openFile(const std::filesystem::path& dataDir);
    void set(std::string_view key, PrefValue value);
    bool save();

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved_;
    std::unique_ptr<PrefFile> file_;
    std::filesystem::path path_;
    int failedWrites_ = 0;
};

}  // namespace ws
