// Bad content never crashes, hangs or soft-locks the game: each case changes one file of a
// copy of the shipped content, then --validate must list the problem naming the file (and
// object and field where there is one), and a normal load must refuse it with the same
// message and leave the engine standing. The printed table is the record of both.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "app/App.h"
#include "app/ContentValidator.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// One edit to the copied content. The field order matters because the helpers below fill this
// struct by position; `text` holds new text for both Write and Replace, and `from` is read for
// Replace alone.
struct Change {
    enum Kind { Write, Replace, Remove } kind = Write;
    std::string file;  // relative to content/
    std::string text;  // Write: the whole file; Replace: what replaces `from`
    std::string from;
};

// One row of the fault table. `changes` are applied in order before anything reads the content,
// `message` is matched as a substring, and `fault` labels the row in the printed table.
struct BadContent {
    const char* fault;
    std::vector<Change> changes;
    const char* message;      // both --validate and the load must say this
    const char* scene;        // the scene a normal load starts (or "level:N")
    bool loadRefused = true;  // a bad build list or settings file falls back to built-in values instead
};

Change write(std::string file, std::string text) { return {Change::Write, std::move(file), std::move(text), ""}; }
// Takes the old text before the new, as one would say it, while Change stores the new text first;
// hence the swapped order in the initializer.
Change replace(std::string file, std::string from, std::string to) {
    return {Change::Replace, std::move(file), std::move(to), std::move(from)};
}
Change remove(std::string file) { return {Change::Remove, std::move(file), "", ""}; }
// Wraps the JSON of one object into a whole scene document, so a case spells out just the object
// that carries the fault.
std::string scene(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

// Encodes a plain grey PNG in memory, so a case can cut it short or give it an odd size before it
// reaches the disk.
std::string pngOf(int w, int h) {
    std::string out;
    // One byte per pixel: the single channel passed to the writer makes the row stride equal to
    // `w`.
    std::vector<unsigned char> px(static_cast<size_t>(w * h), 128);
    // The captureless lambda converts to the C callback stb expects, with the output string handed
    // through `ctx`. Appending keeps the result right however many pieces the data arrives in.
    stbi_write_png_to_func([](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    }, &out, w, h, 1, px.data(), w);
    return out;
}

// Builds the nesting as flat text, without recursion, so a depth of 100,000 costs no stack here. A
// depth of 2 gives {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}.
std::string deepScene(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

// Reads the file byte for byte. A file that cannot be opened yields an empty string, which apply()
// then reports as lacking the text to replace.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives each case its own folder, with the content copy in `content` and the engine's data in
// `data`, so no edit reaches the shipped files or another case.
class BadContentTest : public ::testing::TestWithParam<BadContent> {
protected:
    BadContentTest() {
        // The random suffix keeps test processes running side by side out of each other's folders.
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("ws-bad-content-" + std::to_string(rd()));
        fs::create_directories(dir_);
        fs::copy(GameSetup::contentDir(Options{}), dir_ / "content", fs::copy_options::recursive);
    }
    ~BadContentTest() override { fs::remove_all(dir_); }
    fs::path content() const { return dir_ / "content"; }

    // Carries out one edit on the copy. It returns void because ASSERT_NE needs that; a failed
    // assertion leaves this function with the file untouched and marks the test failed, but does
    // not by itself stop the caller.
    void apply(const Change& c) {
        const fs::path p = content() / c.file;
        if (c.kind == Change::Remove) {
            fs::remove(p);
            return;
        }
        std::string text = c.text;
        if (c.kind == Change::Replace) {
            text = read(p);
            // Just the first occurrence is replaced. The assertion catches shipped content that
            // has drifted from the table, where the edit would otherwise change nothing and the
            // case would test good content.
            const size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.file << " has no " << c.from;
            text.replace(at, c.from.size(), c.text);
        }
        // A written file may lie in a folder the copy lacks.
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the validator or the engine opens the file. Binary mode keeps PNG data intact.
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST_P(BadContentTest, ValidateNamesItAndALoadRefusesItWithoutCrashing) {
    // Runs in a fixed order: break the copy, validate it, then load it through a real engine. Both
    // readers see the same files, so a message one gives and the other lacks shows up as a
    // failure.
    const BadContent& c = GetParam();
    for (const Change& ch : c.changes) apply(ch);

    const auto problems = ContentValidator::check(content());
    std::string listed;
    // One fault may be listed along with others, so the whole list is searched; the last match is
    // kept for the printed table.
    for (const auto& p : problems) {
        if (p.find(c.message) != std::string::npos) listed = p;
    }
    EXPECT_FALSE(listed.empty()) << "--validate did not say \"" << c.message << "\"; it said:\n"
                                 << (problems.empty() ? std::string("content ok") : problems.front());

    Options o;
    o.headless = true;
    // Both folders lie under the fixture's own, so the load reads the broken copy and the
    // destructor clears away whatever the engine saves.
    o.contentDir = content().string();
    o.dataDir = (dir_ / "data").string();
    const std::string target = c.scene;
    // rfind() from position 0 is a prefix test: "level:1" gives level 1 from the text after its
    // six-character prefix, while "Bad" is taken as a scene name.
    if (target.rfind("level:", 0) == 0) {
        o.level = std::stoi(target.substr(6));
    } else {
        o.scene = target;
    }
    // Capturing starts before the engine is made, so errors logged while it is set up are held as
    // well as those from the scene load.
    LogCapture log;
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    ASSERT_TRUE(engine) << error;
    const bool loaded = GameSetup::loadFirstScene(*engine, o);
    std::string said;
    // Keeps the first error for the table and for failure output; the check itself searches the
    // whole log for the message.
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Error && said.empty()) said = line.text;
    }
    // A refused load must log the expected message. For a fallback case the load must succeed, and
    // its message is checked through the validator above and printed below.
    if (c.loadRefused) {
        EXPECT_FALSE(loaded) << "the load took the bad file";
        EXPECT_TRUE(log.contains(LogLevel::Error, c.message)) << "the load said: " << said;
    } else {
        EXPECT_TRUE(loaded);  // built-in values stand in, as for a missing file
    }
    // Frames are run after a refused load too: an engine left half built by the failure would
    // crash or hang here.
    for (int i = 0; i < 30; ++i) engine->frame(GameSetup::kHeadlessFrame);  // the engine stands
    // Cutting the messages to 220 and 160 characters keeps the rows readable. The temporary
    // strings behind c_str() live until the whole printf call is done.
    std::printf("| %s | %s | %s |\n", c.fault, listed.substr(0, 220).c_str(),
                loaded ? ("loads; logs: " + said.substr(0, 160)).c_str() : ("refused: " + said.substr(0, 160)).c_str());
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadContent. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadContent& c, std::ostream* os) { *os << "fault " << c.fault; }

// A collider that names no size, so in the ring case the huge scale is the value at fault.
const std::string kBox = R"({"type": "BoxCollider", "isTrigger": true})";

// Cases with a new scenes/Bad.json start it by name; those that break a shipped file start a scene
// that reads it. The numbers sit past particular limits: 1e400 overflows a double (about 1.8e308)
// and fails in parsing, while 1e308 parses but is far beyond a float. Layer 4294967304 is 2^32+8
// and would wrap to a plausible 8 in 32 bits; 3000000000 exceeds the signed 32-bit maximum
// 2147483647. The truncated PNG keeps its signature but loses image data, unlike the "hello" file.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadContentTest,
    ::testing::Values(
        BadContent{"1 number past the double range, scene", {write("scenes/Bad.json", scene(R"({"name": "Ring", "position": [0, 1e400, 0]})"))},
                   "content/scenes/Bad.json: unreadable JSON", "Bad"},
        BadContent{"1 number past the double range, prefab", {replace("prefabs/Player.json", "[0.42, 0.62, 0.24]", "[1e400, 0.62, 0.24]")},
                   "content/prefabs/Player.json: unreadable JSON", "level:1"},
        BadContent{"1 number past the double range, build list", {replace("build.json", R"("scenes": [)", R"("scenes": [1e400, )")},
                   "content/build.json: unreadable JSON", "Level1_1", false},
        BadContent{"2 ring scale 1e15", {write("scenes/Bad.json", scene(R"({"name": "Ring", "scale": [1e15, 1e15, 1e15], "components": [)" + kBox + "]}"))},
                   "content/scenes/Bad.json: object 'Ring': field 'scale': the value", "Bad"},
        BadContent{"2 spawner at 1e308", {write("scenes/Bad.json", scene(R"({"name": "Spawner", "position": [1e308, 0, 0], "components": [{"type": "Instaneplayer", "Playerprefab": "Player"}]})"))},
                   "content/scenes/Bad.json: object 'Spawner': field 'position': the number 1e+308 is out of range", "Bad"},
        BadContent{"2 collider size 1e15", {write("scenes/Bad.json", scene(R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [1e15, 1, 1]}]})"))},
                   "object 'Wall': field 'size': the value", "Bad"},
        BadContent{"3 broken animation controller", {replace("anim/Player.json", R"("states")", R"("statez")")},
                   "Player.json: statez: unknown field", "level:1"},
        BadContent{"3 settings: a host that is not a host name", {replace("settings.json", "play.google.com", "evil.example/phish")},
                   "settings.json: \"StoreHost\" \"evil.example/phish\" is not a host name", "Level1_1", false},
        BadContent{"3 heightmap missing", {remove("terrain/Level1.png")},
                   "content/scenes/Level1_1.json: object 'Terrain': field 'heightmap': 'terrain/Level1.png': no such file", "level:1"},
        BadContent{"3 heightmap truncated", {write("terrain/Level1.png", pngOf(129, 129).substr(0, 200))},
                   "field 'heightmap': 'terrain/Level1.png' cannot be decoded", "level:1"},
        BadContent{"3 heightmap 1x1", {write("terrain/Level1.png", pngOf(1, 1))},
                   "field 'heightmap': 'terrain/Level1.png' is 1x1, under the 2x2", "level:1"},
        BadContent{"3 heightmap not a PNG", {write("terrain/Level1.png", "hello")},
                   "field 'heightmap': 'terrain/Level1.png' not a readable image", "level:1"},
        BadContent{"3 heightmap outside the content folder", {replace("scenes/Level1_1.json", R"("heightmap": "terrain/Level1.png")", R"("heightmap": "../Level1.png")")},
                   "field 'heightmap': '../Level1.png' must be a relative path inside the content folder", "level:1"},
        BadContent{"4 prefab name over 255 bytes", {write("scenes/Bad.json", scene(R"({"name": "A", "prefab": ")" + std::string(300, 'x') + R"("})"))},
                   "a prefab name is at most 200 bytes, this one has 300", "Bad"},
        BadContent{"4 children nested 100,000 deep", {write("scenes/Bad.json", deepScene(100000))},
                   "field 'children': objects nest more than 64 deep", "Bad"},
        BadContent{"5 broken Player prefab", {replace("prefabs/Player.json", R"("type": "wing")", R"("type": "Wingz")")},
                   "content/prefabs/Player.json: object 'Player': field 'type': unknown component type 'Wingz'", "level:1"},
        BadContent{"6 negative size", {write("scenes/Bad.json", scene(R"({"name": "Box", "components": [{"type": "BoxCollider", "size": [-1, 1, 1]}]})"))},
                   "object 'Box': field 'size': the value -1 is out of range: it must be above 0", "Bad"},
        BadContent{"6 field of view -90", {write("scenes/Bad.json", scene(R"({"name": "Cam", "components": [{"type": "Camera", "fieldOfView": -90}]})"))},
                   "object 'Cam': field 'fieldOfView': the value -90 is out of range", "Bad"},
        BadContent{"6 near at or past far", {write("scenes/Bad.json", scene(R"({"name": "Cam", "components": [{"type": "Camera", "nearClipPlane": 10, "farClipPlane": 5}]})"))},
                   "object 'Cam': field 'nearClipPlane': nearClipPlane must be nearer than farClipPlane", "Bad"},
        BadContent{"6 layer 2^32+8", {write("scenes/Bad.json", scene(R"({"name": "L", "layer": 4294967304})"))},
                   "object 'L': field 'layer': the integer 4294967304 is out of range", "Bad"},
        BadContent{"6 negative fog", {write("scenes/Bad.json", scene(R"({"name": "R", "components": [{"type": "RenderSettings", "fogDensity": -0.5}]})"))},
                   "object 'R': field 'fogDensity': the value -0.5 is out of range", "Bad"},
        BadContent{"6 score table pushing cash negative", {write("scenes/Bad.json", scene(R"({"name": "U", "components": [{"type": "UIcontrol", "Assignscorevalues": [500, -100000]}]})"))},
                   "object 'U': field 'Assignscorevalues': the value -100000 is out of range", "Bad"},
        BadContent{"6 score table past the integer range", {write("scenes/Bad.json", scene(R"({"name": "U", "components": [{"type": "UIcontrol", "Assignscorevalues": [3000000000]}]})"))},
                   "object 'U': field 'Assignscorevalues': the integer 3000000000 is out of range", "Bad"},
        BadContent{"6 font size 1e9", {write("scenes/Bad.json", scene(R"({"name": "T", "components": [{"type": "Text", "fontSize": 1e9}]})"))},
                   "object 'T': field 'fontSize': the value", "Bad"}));

// A scene name too long for the disk, given on the command line, is refused by name.
TEST(BadCommandLineScene, ANameOver255BytesIsRefusedNotThrown) {
    Options o;
    o.headless = true;
    // 300 characters exceed the 255-byte file name limit of common file systems, where a lookup on
    // disk could throw instead of returning false.
    o.scene = std::string(300, 's');
    o.dataDir = (fs::temp_directory_path() / "ws-bad-scene-data").string();
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    // Making the engine must succeed despite the name, since the refusal is expected from the
    // scene load.
    ASSERT_TRUE(engine);
    LogCapture log;
    EXPECT_FALSE(GameSetup::loadFirstScene(*engine, o));
    EXPECT_TRUE(log.contains(LogLevel::Error, "a scene name is at most 200 bytes"));
    fs::remove_all(*o.dataDir);
}

// A level that cannot be built, asked for during the run (as the loader does), is reported
// for the app to end the run or go back to the menu, instead of the loader waiting forever.
TEST(BadLevelDuringTheRun, IsReportedAsAContentFailure) {
    const fs::path dir = fs::temp_directory_path() / ("ws-bad-level-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    fs::copy(GameSetup::contentDir(Options{}), dir / "content", fs::copy_options::recursive);
    std::string text = read(dir / "content/prefabs/Player.json");
    // 14 is the length of the replaced text, quotes included. Were that text gone from the prefab,
    // find() would give npos and replace() would throw, failing the test.
    text.replace(text.find(R"("type": "wing")"), 14, R"("type": "Wingz")");
    std::ofstream(dir / "content/prefabs/Player.json") << text;
    Options o;
    o.headless = true;
    o.contentDir = (dir / "content").string();
    o.dataDir = (dir / "data").string();
    // The menu has to load with the broken prefab already in place, so that the failure comes from
    // the later level change and not from the start.
    o.scene = "Menu";
    std::string error;
    auto engine = GameSetup::makeEngine(o, error);
    ASSERT_TRUE(engine);
    ASSERT_TRUE(GameSetup::loadFirstScene(*engine, o));
    engine->loadScene("Level1_1");
    // The outcome of the requested scene change is looked for after one frame has run.
    engine->frame(GameSetup::kHeadlessFrame);
    ASSERT_TRUE(engine->contentFailure());
    EXPECT_NE(engine->contentFailure()->find("unknown component type 'Wingz'"), std::string::npos);
    // The failed change leaves the menu as the current scene, so there is something to go back to.
    EXPECT_EQ(engine->sceneName(), "Menu");
    // The engine goes before the folders it was given are deleted.
    engine.reset();
    fs::remove_all(dir);
}

// Command-line values only the registered types or the disk can judge: refused, exit status 2.
TEST(BadCommandLine, ValuesTheDiskOrTheTypesRefuseExitWithStatus2) {
    const fs::path dir = fs::temp_directory_path() / ("ws-bad-args-" + std::to_string(std::random_device{}()));
    // Creates `dir` as well, which serves as the folder passed for an input script; `empty` stays
    // without a build.json.
    fs::create_directories(dir / "empty");
    // `set` spoils one option of an otherwise good set, so the refusal can be put down to that
    // option.
    struct Case {
        const char* what;
        std::function<void(Options&)> set;
        const char* message;
    };
    const Case cases[] = {
        {"unknown traced type", [](Options& o) { o.traceComponents = {"wing", "Nope"}; },
         "--trace-components: there is no component type 'Nope'"},
        {"missing content folder", [](Options& o) { o.contentDir = "/nonexistent"; }, "--content /nonexistent: no such folder"},
        {"content folder without a build list", [&](Options& o) { o.contentDir = (dir / "empty").string(); },
         "not a content folder (it has no build.json)"},
        {"input script that is a folder", [&](Options& o) { o.inputScript = dir.string(); }, ": not a file"},
        {"missing input script", [&](Options& o) { o.inputScript = (dir / "none.jsonl").string(); }, ": no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh options for each case, so one bad value does not carry over into the next.
        Options o;
        o.headless = true;
        // Bounds the run should a bad value be accepted, so the test fails instead of running on.
        o.seconds = 0.1;
        o.dataDir = (dir / "data").string();
        c.set(o);
        // The same options are judged twice: checkOptions() must give the reason, and a whole App
        // run must turn it into exit status 2.
        auto refused = GameSetup::checkOptions(o);
        ASSERT_TRUE(refused);
        EXPECT_NE(refused->find(c.message), std::string::npos) << *refused;
        EXPECT_EQ(App(o).run(), 2);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ws
