/*
 * Passes each line to the open captures, then to stderr and an optional file if it clears the
 * quiet flag and print level. One shared state behind one lock serves writers, setters and
 * captures opening or closing. Looking into a capture takes no lock, so do that when no other
 * thread is logging.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace ws {
namespace {
// Worker threads (shader warm-up, texture and clip loading) log too, so one line at a time.
struct LogState {
    std::mutex lock;
    LogLevel printLevel = LogLevel::Info;
    bool quiet = false;
    std::vector<LogCapture*> captures;
    std::FILE* file = nullptr;
};
// Built on first use, so logging also works from the constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// Captures come before the filter, so they receive lines that quiet mode or the print level keeps
// from stderr and the file.
void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    const std::lock_guard hold(s.lock);
    for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(message)});
    if (s.quiet || level < s.printLevel) return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
        std::fflush(s.file);  // the log is for when the game dies
    }
}

// The old file is closed before the new one is opened, so after a failed open there is no log file
// at all.
bool Log::setFile(const std::string& path) {
    auto& s = state();
    const std::lock_guard hold(s.lock);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    return path.empty() || s.file != nullptr;
}

void Log::setPrintLevel(LogLevel level) {
    const std::lock_guard hold(state().lock);
    state().printLevel = level;
}
void Log::setQuiet(bool quiet) {
    const std::lock_guard hold(state().lock);
    state().quiet = quiet;
}

LogCapture::LogCapture() {
    const std::lock_guard hold(state().lock);
    state().captures.push_back(this);
}
// Leaves the list under the lock, so write cannot append to a capture that is already gone.
LogCapture::~LogCapture() {
    const std::lock_guard hold(state().lock);
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}
bool LogCapture::contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}
// Compares whole lines, unlike contains: "door" is contained in "door open" but does not count it.
int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace ws
