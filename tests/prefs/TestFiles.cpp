/*
 * File helpers shared by the store tests: reading and writing whole files as raw bytes, listing
 * names by prefix, and querying a database with the sqlite3 program. Failures are thrown, so a
 * broken setup stops a test instead of passing for an empty result.
 */
#include "tests/prefs/TestFiles.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace ws::test {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> namesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    }
    // Directory order is unspecified; callers rely on the sorted order to find the shortest name
    // first.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs sqlite3 with its standard output on a pipe and returns what it printed. The parent closes
// its write end before reading, or the read would never see the end. It reads everything before
// waiting, since a child blocked on a full pipe would never exit.
std::string runSqlite3(const std::filesystem::path& db, const std::string& sql) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // argv needs writable char pointers, hence the local copies, which live until the child has
    // started.
    std::string dbArg = db.string();
    std::string sqlArg = sql;
    char name[] = "sqlite3";
    char batch[] = "-batch";
    char* argv[] = {name, batch, dbArg.data(), sqlArg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    // Thrown only after both pipe ends are closed, so none leaks, and before waitpid, as there is
    // no child to wait for.
    if (rc != 0) throw std::runtime_error("cannot run sqlite3 (install it with scripts/setup)");
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sqlite3 failed on " + sql);
    return text;
}

}  // namespace ws::test
