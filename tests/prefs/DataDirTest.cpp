/*
 * Checks how the data directory is chosen: a non-empty command-line path wins, then an absolute
 * XDG_DATA_HOME, then a folder below HOME. Each test sets both variables through scoped guards and
 * then calls resolveDataDir, so the result doesn't depend on the environment of whoever runs the
 * tests.
 */
#include "engine/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ws {
namespace {

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may stop being valid after
        // the setenv below.
        if (const char* old = std::getenv(name)) saved_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvVar() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the guard; the callers here pass literals.
    const char* name_;
    std::optional<std::string> saved_;
};

struct DirCase {
    const char* name;
    std::optional<std::string> cli;
    // nullptr leaves the variable unset, while "" sets it to an empty value; both cases are
    // covered.
    const char* xdg;
    const char* expected;
};
void PrintTo(const DirCase& c, std::ostream* out) { *out << c.name; }

const DirCase kDirCases[] = {
    {"cli_wins", "/games/save", "/xdg", "/games/save"},
    {"cli_relative_kept", "saves", "/xdg", "saves"},
    {"xdg_absolute", std::nullopt, "/xdg/data", "/xdg/data/wingsuit"},
    {"xdg_relative_ignored", std::nullopt, "xdg/data", "/home/pilot/.local/share/wingsuit"},
    {"xdg_empty_ignored", std::nullopt, "", "/home/pilot/.local/share/wingsuit"},
    {"xdg_unset", std::nullopt, nullptr, "/home/pilot/.local/share/wingsuit"},
    {"cli_empty_ignored", "", nullptr, "/home/pilot/.local/share/wingsuit"},
};

class DataDirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DataDirTest, Resolves) {
    const DirCase& c = GetParam();
    EnvVar home("HOME", "/home/pilot");
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(resolveDataDir(c.cli), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirTest, ::testing::ValuesIn(kDirCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataDir, WithoutHomeFallsBackToTheAccountsHome) {
    EnvVar home("HOME", nullptr);
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    const auto dir = resolveDataDir(std::nullopt);
    // Only shape and last component are checked, since the account's home differs between
    // machines.
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "wingsuit");
}

}  // namespace
}  // namespace ws
