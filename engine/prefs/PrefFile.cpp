/*
 * Stores preferences as rows of one SQLite table and judges whether a file found on disk can be
 * used. Opening inspects the file before anything is changed, then sorts it into damaged,
 * unavailable or writable; rows can be returned even when no writer is. Only a writable result
 * carries a PrefFile, which owns the connection and four statements prepared once. Each write runs
 * them as one transaction, and a failure on the way goes through a common path that records the
 * reason and rolls back.
 */
#include "engine/prefs/PrefFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace ws {
namespace {

// inspect compares this text with the one SQLite stored when the table was made. Changing even a
// space here makes every existing file count as damaged.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), "
    "value NOT NULL)";

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

using Rows = std::vector<std::pair<std::string, PrefValue>>;

// The default, Writable with no reason, means the inspection passed.
struct Check {
    PrefFile::State state = PrefFile::State::Writable;
    std::string reason;
};

PrefFile::State classify(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX, 779, becomes 11,
    // SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB ? PrefFile::State::Damaged
                                                       : PrefFile::State::Unavailable;
}

Check failure(sqlite3* db) { return {classify(sqlite3_errcode(db)), sqlite3_errmsg(db)}; }

// Gives null when the SQL cannot be prepared; the reason stays on the connection, where failure
// and reasonOf read it.
Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The byte count is asked for after the text, as it describes the converted form, and it keeps
    // text with embedded zero bytes whole.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// An empty view may have no data pointer, which SQLite would store as NULL.
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC makes no copy, so the text must stay alive until the statement has run or its
    // bindings are cleared.
    sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Reads the whole file through (integrity, layout, rows) without writing to it.
Check inspect(sqlite3* db, Rows& rows, bool& empty) {
    // A sound file gives a single row, "ok"; otherwise the first row names a problem.
    Stmt s = prepare(db, "PRAGMA integrity_check");
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return failure(db);
    if (std::string verdict = columnText(s.get(), 0); verdict != "ok") {
        return {PrefFile::State::Damaged, "integrity check: " + verdict};
    }

    // Anything beyond our table (another table, a trigger) means this is not our file.
    s = prepare(db, "SELECT type, name, sql FROM sqlite_master");
    if (!s) return failure(db);
    bool hasTable = false;
    int rc;
    // Two entries are accepted: the table, and the index SQLite makes by itself for a TEXT primary
    // key. A new file has no entries at all, which leaves hasTable false and is reported as empty,
    // not as damage.
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const std::string type = columnText(s.get(), 0);
        const std::string name = columnText(s.get(), 1);
        if (type == "table" && name == "prefs") {
            if (columnText(s.get(), 2) != kCreateTable) {
                return {PrefFile::State::Damaged, "table prefs has another layout"};
            }
            hasTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
            return {PrefFile::State::Damaged, "not a progress file (it has " + type + " " + name + ")"};
        }
    }
    // The loop also ends on an error, so anything but SQLITE_DONE means the list may be
    // incomplete.
    if (rc != SQLITE_DONE) return failure(db);
    empty = !hasTable;
    if (empty) return {};

    s = prepare(db, "SELECT key, kind, value FROM prefs");
    if (!s) return failure(db);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        std::string key = columnText(s.get(), 0);
        if (columnText(s.get(), 1) == "int") {
            const std::int64_t v = sqlite3_column_int64(s.get(), 2);
            // SQLite integers have 64 bits: a stored 3000000000 becomes 2147483647 instead of
            // wrapping to a negative number.
            rows.emplace_back(std::move(key), static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)));
        } else {
            rows.emplace_back(std::move(key), columnText(s.get(), 2));
        }
    }
    if (rc != SQLITE_DONE) return failure(db);
    return {};
}

// Percent-encodes each byte outside the plain set, so that a '?' or '#' in a file name is not read
// as the start of the query or fragment. "/a b?" becomes "/a%20b%3F": the space is 0x20, giving
// hex[2] and hex[0].
std::string immutableUri(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec) full = path;
    std::string uri = "file:";
    for (unsigned char c : full.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// A WAL file in a read-only folder cannot be opened normally (no -shm can be made);
// read it as an immutable file so the player still sees their progress.
void readImmutable(const std::filesystem::path& path, Rows& rows) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const std::string uri = immutableUri(path);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return;
    bool empty = false;
    // Rows may have been added before the inspection failed, so a partial list is dropped.
    if (inspect(db.get(), rows, empty).state != PrefFile::State::Writable) rows.clear();
}

// SQLite's message with the system's reason behind it ("unable to open database file"
// alone does not say whether it was a lock, the permissions or a full disk).
std::string reasonOf(sqlite3* db, int rc) {
    // SQLite can fail to open without giving a connection; the code's general text is used then.
    std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0) m += std::string(" (") + std::strerror(err) + ")";
    return m;
}

std::string pragmaText(sqlite3* db, const char* sql) {
    Stmt s = prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return {};
    return columnText(s.get(), 0);
}

}  // namespace

PrefFile::Opened PrefFile::open(const std::filesystem::path& path) {
    Opened out;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open usually still yields a connection that must be closed, so it is owned before
    // rc is looked at.
    Db db(raw);
    if (rc != SQLITE_OK) {
        out.state = classify(rc);
        // Read before the reset below, which closes the connection that holds the message.
        out.reason = reasonOf(raw, rc);
        db.reset();
        if (out.state == State::Unavailable) readImmutable(path, out.rows);
        return out;
    }
    // Until the file is known sound, closing must not checkpoint a WAL into it:
    // a damaged file is kept exactly as found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Waits up to 250 ms for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(db.get(), 250);

    bool empty = false;
    const Check check = inspect(db.get(), out.rows, empty);
    out.state = check.state;
    out.reason = check.reason;
    if (check.state == State::Damaged) return out;
    if (check.state == State::Unavailable) {
        // Drops what the failed inspection gathered, since readImmutable appends to the same list.
        out.rows.clear();
        db.reset();
        readImmutable(path, out.rows);
        return out;
    }
    // Set in advance so that each early return below reports Unavailable; the rows already read
    // stay in the result, so the player's values can still be used.
    out.state = State::Unavailable;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        out.reason = "the file is read-only";
        return out;
    }

    if (pragmaText(db.get(), "PRAGMA journal_mode=WAL") != "wal") {
        Log::warning("progress: " + path.string() + " cannot use a write-ahead log: " + sqlite3_errmsg(db.get()));
    }
    // In WAL mode NORMAL still puts each commit in the log file before returning, so it
    // survives the process crashing; only a power cut can lose the last few.
    if (sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (empty && sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)) {
        out.reason = reasonOf(db.get(), SQLITE_ERROR);
        return out;
    }
    // Ownership moves from db to the PrefFile here. From now on the connection is reached through
    // file->db_, and an early return closes it through the destructor.
    std::unique_ptr<PrefFile> file(new PrefFile(db.release()));
    if (!file->prepare()) {
        out.reason = reasonOf(file->db_, SQLITE_ERROR);
        return out;
    }
    // The file has passed inspection, so closing may again copy the WAL into it.
    sqlite3_db_config(file->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out.state = State::Writable;
    out.file = std::move(file);
    return out;
}

PrefFile::PrefFile(sqlite3* db) : db_(db) {}

PrefFile::~PrefFile() {
    // Finalizing null does nothing, so this also fits a prepare that stopped halfway.
    for (sqlite3_stmt* s : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

bool PrefFile::prepare() {
    const auto make = [this](const char* sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
    };
    // The chain stops at the first failure and leaves the later statements null. BEGIN IMMEDIATE
    // takes the write lock at the start, so a competing writer is met before any row is changed.
    return make("BEGIN IMMEDIATE", begin_) &&
           make("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                upsert_) &&
           make("COMMIT", commit_) && make("ROLLBACK", rollback_);
}

// Writes all entries or none. Each entry's value pointer must not be null, and a key given twice
// ends with the later value, because the insert updates on conflict.
bool PrefFile::write(std::span<const PrefEntry> entries) {
    error_.clear();
    if (sqlite3_step(begin_) != SQLITE_DONE) return fail();
    sqlite3_reset(begin_);
    for (const PrefEntry& e : entries) {
        bindText(upsert_, 1, e.key);
        if (const int* number = std::get_if<int>(e.value)) {
            sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *number);
        } else {
            sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
            bindText(upsert_, 3, std::get<std::string>(*e.value));
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE) return fail();
        // A statement must be reset before it can be bound again for the next entry; clearing
        // drops the pointers to this entry's text.
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (sqlite3_step(commit_) != SQLITE_DONE) return fail();
    sqlite3_reset(commit_);
    return true;
}

bool PrefFile::fail() {
    // The message is taken first, as the resets and the rollback below can replace it.
    error_ = reasonOf(db_, SQLITE_ERROR);
    for (sqlite3_stmt* s : {begin_, upsert_, commit_}) sqlite3_reset(s);
    sqlite3_clear_bindings(upsert_);
    // Autocommit is off only inside a transaction. If BEGIN itself failed, or SQLite has already
    // rolled back, there is nothing to undo.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    return false;
}

}  // namespace ws
