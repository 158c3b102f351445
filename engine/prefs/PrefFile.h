#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ws {

using PrefValue = std::variant<int, std::string>;

struct PrefEntry {
    std::string_view key;
    const PrefValue* value;
};

// The SQLite file behind PrefStore: checks it when opened, hands back every row,
// and writes changes, one committed transaction per write.
class PrefFile {
public:
    enum class State {
        Writable,     // file is set
        Unavailable,  // cannot be written (permissions, locks, I/O): rows holds what could be read
        Damaged,      // not a sound progress file: move it aside and open again
    };
    struct Opened {
        State state = State::Unavailable;
        std::unique_ptr<PrefFile> file;
        std::vector<std::pair<std::string, PrefValue>> rows;
        std::string reason;
    };

    static Opened open(const std::filesystem::path& path);

    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    // False when nothing was committed; lastError() says why.
    bool write(std::span<const PrefEntry> entries);
    const std::string& lastError() const { return error_; }

private:
    explicit PrefFile(sqlite3* db);
    bool prepare();
    bool fail();

    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string error_;
};

}  // namespace ws
