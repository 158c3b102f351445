#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

// The game's log. Lines go to stderr (info and above by default) and to any
// captures that are open, so tests can assert on what the game said.
class Log {
public:
    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view m) { write(LogLevel::Debug, m); }
    static void info(std::string_view m) { write(LogLevel::Info, m); }
    static void warning(std::string_view m) { write(LogLevel::Warning, m); }
    static void error(std::string_view m) { write(LogLevel::Error, m); }

    // Lines below this level are not printed (captures still see them).
    static void setPrintLevel(LogLevel level);
    static void setQuiet(bool quiet);
    // Also writes printed lines to `path` (started afresh), so a player can send the log; false
    // when it cannot be opened. An empty path closes it.
    static bool setFile(const std::string& path);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives. Nested captures each see all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace ws
