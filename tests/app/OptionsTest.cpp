/*
 * Feeds argument lists to the command-line parser and checks what comes back. A small helper turns
 * a list into argc and argv for Options::parse, which fills an Options object and returns an error
 * text, or nothing when the arguments are accepted. Accepted lists are checked by reading the
 * fields. Refused lists sit in tables beside a piece of the expected message, and each row gets a
 * new Options object, so no value carries over to the next row.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace ws {
namespace {

// The program name goes in front because the parser gets argc and argv as main would. The vector
// is taken by value, so the insert changes a copy and the case tables stay as written. An empty
// result means success, hence ASSERT_FALSE for good arguments.
std::optional<std::string> parse(std::vector<const char*> args, Options& o) {
    args.insert(args.begin(), "wingsuit");
    return Options::parse(static_cast<int>(args.size()), args.data(), o);
}

TEST(Options, ReadsTheRunFlags) {
    Options o;
    // A failed parse has to stop the test here: the lines below dereference optionals, which is
    // undefined when they are empty.
    ASSERT_FALSE(parse({"--headless", "--scene", "Flighttest", "--seconds", "2.5", "--data-dir", "/tmp/x",
                        "--trace", "t.jsonl", "--trace-components", "wing,UIcontrol", "--seed", "7"},
                       o));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.scene, "Flighttest");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.dataDir, "/tmp/x");
    // The value is split at the comma and keeps its order, so one argument gives two entries.
    EXPECT_EQ(o.traceComponents, (std::vector<std::string>{"wing", "UIcontrol"}));
    EXPECT_EQ(o.seed, 7u);
}

TEST(Options, ReadsTheInstalledGamesFlags) {
    Options o;
    ASSERT_FALSE(parse({"--version", "--log-level", "warn", "--phone", "--content", "/opt/c"}, o));
    EXPECT_TRUE(o.version);
    EXPECT_EQ(*o.logLevel, "warn");
    EXPECT_TRUE(o.phone);
    EXPECT_EQ(*o.contentDir, "/opt/c");
}

TEST(Options, RejectsBadArgumentsByName) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // "-1" is a number, yet it gets the same message as "soon". "3x" begins with a digit and is
    // still refused, so the whole text has to be a number. --headless and --screenshot clash in
    // either order.
    for (const Case& c : {Case{{"--seconds", "soon"}, "--seconds needs a number"},
                          Case{{"--seconds", "-1"}, "--seconds needs a number"},
                          Case{{"--scene"}, "option --scene needs a value"},
                          Case{{"--seed", "3x"}, "--seed needs a whole number"},
                          Case{{"--level", "two"}, "--level needs a whole number"},
                          Case{{"--resolution", "1280"}, "--resolution needs WIDTHxHEIGHT"},
                          Case{{"--at", "x"}, "--at needs a number"},
                          Case{{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
                          Case{{"--screenshot", "a.png", "--headless"}, "cannot be taken with --headless"},
                          Case{{"--log-level", "loud"}, "--log-level needs error, warn, info or debug"},
                          Case{{"--data-dir", ""}, "option --data-dir needs a value, got an empty one"},
                          Case{{"--suit", "2"}, "--suit needs --level"},
                          Case{{"--ab", "renderScale=2"}, "--ab: 'renderScale=2'"},
                          Case{{"--fly"}, "unknown option '--fly'"}}) {
        Options o;
        auto e = parse(c.args, o);
        ASSERT_TRUE(e) << c.message;
        // Only a part of the message is looked for, so the text around it can change without
        // touching the table.
        EXPECT_NE(e->find(c.message), std::string::npos) << *e;
    }
}

// A recording starts with a level; a replay is the whole input of its run.
TEST(Options, RecordReplayAndFpsAreReadOrRefusedByName) {
    Options o;
    ASSERT_FALSE(parse({"--level", "3", "--record", "r.replay", "--fps", "144"}, o));
    EXPECT_EQ(*o.record, "r.replay");
    EXPECT_EQ(*o.fps, 144);
    // For --fps, 0 lies just below the range and 60.5 lies inside it but is not whole.
    const struct {
        std::vector<const char*> args;
        const char* message;
    } refused[] = {
        {{"--record", "r.replay"}, "--record needs --level"},
        {{"--level", "1", "--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
        {{"--replay", "b", "--autopilot"}, "--replay plays its own input"},
        {{"--replay", "b", "--input-script", "s.jsonl"}, "--replay plays its own input"},
        {{"--replay", "b", "--level", "2", "--suit", "3"}, "--suit cannot be used with it"},
        {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, got '0'"},
        {{"--fps", "60.5"}, "--fps needs a whole number from 1 to 1000"},
        {{"--replay", ""}, "option --replay needs a value, got an empty one"},
        {{"--level", "2", "--course-map", "m.png"}, "--course-map draws without a window: add --headless"},
        {{"--headless", "--course-map", "m.png"}, "--course-map needs --level N"},
        {{"--headless", "--level", "2", "--course-map", "m.png", "--input-script", "s.jsonl"},
         "--course-map maps a level flown by the autopilot or a replay"},
        {{"--headless", "--level", "2", "--course-map", "m.png", "--record", "r"},
         "--course-map maps a level flown by the autopilot or a replay"},
    };
    for (const auto& c : refused) {
        Options bad;
        auto error = parse(c.args, bad);
        ASSERT_TRUE(error) << c.message;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace ws
