/*
 * Runs the URL opener against small shell scripts in a temporary folder and checks its return
 * value, its log lines and what the script received. The second constructor argument decides how
 * long openUrl waits: with 5.0 a quick script's result is known on return, while with 0.0 a
 * failure only comes to light when the process is reaped. The scripts leave their arguments in a
 * file beside themselves, which argsOf reads back.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/XdgUrlOpener.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Fake openers: small programs that record the arguments they were given.
class XdgUrlOpenerTest : public ::testing::Test {
protected:
    XdgUrlOpenerTest() {
        std::random_device rd;
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("ws-opener-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    ~XdgUrlOpenerTest() override { fs::remove_all(dir); }

    // A fake command whose body runs after it has written its arguments, one per line.
    std::string fake(const std::string& name, const std::string& body) {
        fs::path p = dir / name;
        // The script writes its argument count with ">", which starts the file afresh, and then
        // appends the arguments. It names the file after its own path, "$0", so argsOf can find it
        // from the command alone.
        std::ofstream(p) << "#!/bin/sh\n"
                            "printf '%s\\n' \"$#\" > \"$0.args\"\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n"
                         << body << "\n";
        // Without execute permission the script could not be started at all.
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    // Returns an empty list when the command did not run. Otherwise the first entry is the
    // argument count, so a link passed whole reads back as "1" and the link.
    std::vector<std::string> argsOf(const std::string& command) {
        std::ifstream in(command + ".args");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    fs::path dir;
};

TEST_F(XdgUrlOpenerTest, TheLinkIsOneArgumentThatNoShellReads) {
    std::string cmd = fake("opener", "exit 0");
    fs::path pwned = dir / "pwned";
    // Holds the shell's separators, both forms of command substitution, a pipe, quotes and spaces.
    // Had a shell read it, "pwned" would exist or the script's folder would be gone.
    std::string url = "https://x.test/?q=1;touch " + pwned.string() + " $(touch " + pwned.string() + ") `touch " +
                      pwned.string() + "`|rm -rf " + dir.string() + " &id=\"a b\"";
    LogCapture log;
    XdgUrlOpener opener(cmd, 5.0);
    EXPECT_TRUE(opener.openUrl(url));
    EXPECT_EQ(argsOf(cmd), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_TRUE(fs::exists(cmd));
    EXPECT_TRUE(log.lines().empty());
    // The script ended within the wait, so its process has already been reaped.
    EXPECT_EQ(opener.running(), 0u);
}

struct FailureCase {
    const char* name;
    const char* body;  // empty: no such command
    const char* line;  // the end of the one warning line
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class OpenerFailure : public XdgUrlOpenerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenerFailure, ReturnsFalseAndLogsOneLine) {
    const FailureCase& c = GetParam();
    // An empty body selects a path where nothing was written, so the start itself fails.
    std::string cmd = *c.body ? fake("opener", c.body) : (dir / "no-such-opener").string();
    LogCapture log;
    XdgUrlOpener opener(cmd, 5.0);
    EXPECT_FALSE(opener.openUrl("https://x.test/a"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "could not open https://x.test/a: " + cmd + c.line);
}

// The texts differ by kind: a command that could not start gives a colon and the system's error,
// one that ran gives its status or signal. In the last case "$$" is the script's own process id.
// The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Kinds, OpenerFailure,
                         ::testing::Values(FailureCase{"Missing", "", ": No such file or directory"},
                                           FailureCase{"NothingHandlesIt", "exit 3", " exited with status 3"},
                                           FailureCase{"Killed", "kill -9 $$", " ended by signal 9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XdgUrlOpenerTest, ACommandThatIsNotExecutableIsReported) {
    fs::path p = dir / "plain";
    // A file made by ofstream has no execute bit, so it is found but refused, which gives a
    // different error from a missing command.
    std::ofstream(p) << "not a program\n";
    LogCapture log;
    XdgUrlOpener opener(p.string(), 5.0);
    EXPECT_FALSE(opener.openUrl("https://x.test/a"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "could not open https://x.test/a: " + p.string() + ": Permission denied");
}

TEST_F(XdgUrlOpenerTest, ALateFailureIsLoggedOnceWhenTheRunIsReaped) {
    std::string cmd = fake("slow", "sleep 0.3; exit 4");
    LogCapture log;
    XdgUrlOpener opener(cmd, 0.0);
    EXPECT_TRUE(opener.openUrl("https://x.test/slow"));  // not waited for
    EXPECT_EQ(opener.running(), 1u);
    // Blocks until the script has slept and exited with 4; the warning is logged at this point.
    // The later reapFinished finds nothing left and must not log it again.
    opener.waitAll();
    EXPECT_EQ(opener.running(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "could not open https://x.test/slow: " + cmd + " exited with status 4");
    opener.reapFinished();
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(XdgUrlOpenerTest, WhatIsNotALinkIsNotPassedOn) {
    std::string cmd = fake("opener", "exit 0");
    XdgUrlOpener opener(cmd, 5.0);
    // An empty string, a bare option and an option followed by a link: the opener's command could
    // take the last two for switches.
    for (const char* url : {"", "--help", "-x https://x.test"}) {
        LogCapture log;
        EXPECT_FALSE(opener.openUrl(url)) << url;
        EXPECT_EQ(log.lines().size(), 1u) << url;
    }
    // No argument file means that the command was not started, rather than started and failed.
    EXPECT_FALSE(fs::exists(cmd + ".args"));
}

TEST_F(XdgUrlOpenerTest, TheCommandGetsNoneOfTheGamesFilesAndNoTerminalInput) {
    std::string probe = (dir / "probe").string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0600);  // inheritable on purpose
    // Numbers 0 to 2 are the standard streams, which the child has anyway, so the probe must lie
    // above them.
    ASSERT_GE(fd, 3);
    // Adds "inherited" if the probe's number is open in the script, then the target of its
    // standard input. A leaked descriptor would thus show as an extra line before "/dev/null". The
    // readlink comes last so that its success is the script's exit status.
    std::string cmd = fake("opener", "[ -e /proc/$$/fd/" + std::to_string(fd) +
                                         " ] && echo inherited >> \"$0.args\"; "
                                         "readlink /proc/$$/fd/0 >> \"$0.args\"");
    XdgUrlOpener opener(cmd, 5.0);
    EXPECT_TRUE(opener.openUrl("https://x.test/"));
    ::close(fd);
    EXPECT_EQ(argsOf(cmd), (std::vector<std::string>{"1", "https://x.test/", "/dev/null"}));
}

}  // namespace
}  // namespace ws
