#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ws {

// The player's device settings (graphics quality, comfort options): strings by key in
// <data-dir>/settings.json, apart from progress so that resetting or moving progress
// never touches them and a broken settings file never costs progress. Each set writes
// the whole file through a temporary file and a rename, so a crash leaves the old or
// the new file, never half of one. A damaged file is moved aside and defaults apply.
class SettingsStore {
public:
    // Never throws; when the folder cannot be written the values live in memory only.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dataDir);
    // Nothing is saved: for tests and tools.
    static std::unique_ptr<SettingsStore> inMemory();

    bool has(std::string_view key) const;
    // `fallback` when absent.
    std::string get(std::string_view key, std::string_view fallback = "") const;
    // False when the value could not be saved (it is kept in memory all the same).
    bool set(std::string_view key, std::string_view value);

    const std::filesystem::path& path() const { return path_; }

private:
    SettingsStore() = default;
    bool save();

    std::map<std::string, std::string, std::less<>> values_;
    std::filesystem::path path_;  // empty: in memory only
};

}  // namespace ws
