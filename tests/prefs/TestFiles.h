#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ws::test {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// Names in dir starting with prefix, sorted.
std::vector<std::string> namesStartingWith(const std::filesystem::path& dir, const std::string& prefix);
// Runs the sqlite3 command-line tool on db and returns what it prints.
std::string runSqlite3(const std::filesystem::path& db, const std::string& sql);

}  // namespace ws::test
