/*
 * Loads a content folder's files through the loaders and gathers what goes wrong as lines of text.
 * A Checker holds the lines: its file() runs one check as a callback and turns a thrown exception
 * or captured error logs into problems, so one bad file does not stop the files after it. The
 * prefab and scene checks share one Engine built on the folder. An empty result means that no
 * problem was found.
 */
#include "app/ContentValidator.h"

#include <algorithm>
#include <functional>

#include "app/GameSetup.h"
#include "engine/anim/AnimControllerLoader.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/TerrainGenerator.h"
#include "game/ads/AdSettings.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// The files of a content folder with `extension`, in name order (messages follow the folder).
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder gives an empty list, so a content folder without, say, terrain/ is not a
    // problem in itself.
    if (!fs::is_directory(folder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() == extension) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class Checker {
public:
    explicit Checker(const fs::path& dir) : dir_(dir) {}

    // Runs one file's check; what it throws or logs as an error becomes a problem.
    void file(const std::string& shown, const std::function<void()>& fn) {
        // Declared outside the try so that lines logged before an exception are still there to
        // read after the catch.
        LogCapture log;
        try {
            fn();
        } catch (const std::exception& e) {
            const std::string what = e.what();
            // With shown "content/scenes/a.json", the message "bad value" becomes
            // "content/scenes/a.json: bad value"; one that already holds that path stays as it is.
            problems_.push_back(what.find(shown) == std::string::npos ? shown + ": " + what : what);
        }
        for (const auto& line : log.lines()) {
            if (line.level != LogLevel::Error) continue;
            // A logged error that does not name its file gets the file in front.
            problems_.push_back(line.text.find(shown) == std::string::npos ? shown + ": " + line.text : line.text);
        }
    }
    void problem(std::string p) { problems_.push_back(std::move(p)); }
    std::vector<std::string> take() { return std::move(problems_); }

private:
    fs::path dir_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> ContentValidator::check(const fs::path& dir, unsigned seed) {
    Checker c(dir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        c.problem(dir.string() + ": not a content folder");
        return c.take();
    }
    // App's constructor makes this call too, so a --validate run registers twice.
    GameSetup::registerTypes();
    Engine engine(EngineConfig{dir, seed});
    c.file("content/build.json", [&] { BuildList::load(dir); });
    for (const auto& path : filesIn(dir / "prefabs", ".json")) {
        // The name keeps subfolders and drops the extension: prefabs/a/b.json becomes "a/b".
        const std::string name = fs::relative(path, dir / "prefabs").replace_extension().string();
        c.file("content/prefabs/" + name + ".json", [&] {
            auto prefab = engine.prefabOrThrow(name);
            engine.checkPrefab(*prefab);             // throws what an instance would meet
            Object* o = engine.instantiate(*prefab);  // and its components' creation
            if (o) engine.destroy(o);
        });
    }
    for (const auto& path : filesIn(dir / "scenes", ".json")) {
        const std::string name = fs::relative(path, dir / "scenes").replace_extension().string();
        c.file("content/scenes/" + name + ".json", [&] { engine.validateScene(name); });
    }
    // The loop above sees just the files that exist, so a scene listed without a file has to be
    // looked for from the list's side.
    for (const auto& scene : engine.buildList().scenes()) {
        if (!fs::exists(dir / "scenes" / (scene + ".json"), ec)) {
            c.problem("content/build.json: scene '" + scene + "' has no file content/scenes/" + scene + ".json");
        }
    }
    for (const auto& path : filesIn(dir / "anim", ".json")) {
        c.file(path.string(), [&] { AnimControllerLoader::load(path); });
    }
    const fs::path settings = dir / "settings.json";
    if (fs::exists(settings, ec)) {
        c.file("content/settings.json", [&] {
            std::vector<std::string> problems;
            AdSettings::read(settings, &problems);
            // Entries from this list are added as they stand; file() puts the name in front of
            // thrown or logged messages alone.
            for (auto& p : problems) c.problem(p);
        });
    }
    for (const auto& path : filesIn(dir / "terrain", ".png")) {
        const std::string shown = "content/" + fs::relative(path, dir).string();
        // pngProblem returns its finding as text, so the file name is put in front here.
        if (std::string p = TerrainGenerator::pngProblem(path.string()); !p.empty()) c.problem(shown + ": " + p);
    }
    for (const auto& path : filesIn(dir / "scripts", ".jsonl")) {
        c.file(path.string(), [&] { InputScript::load(path); });
    }
    return c.take();
}

}  // namespace ws
