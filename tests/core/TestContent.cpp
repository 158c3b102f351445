/*
 * Gives scene tests a temporary content folder and a component that leaves a trace of its calls.
 * The folder exists from construction to destruction, and files are written into it by relative
 * path. The component's hooks and methods append "label:what" entries to one process-wide journal,
 * which a test reads back whole or through the hook filter.
 */
#include "tests/core/TestContent.h"

#include <fstream>
#include <random>

#include "engine/core/TypeRegistry.h"

namespace ws::test {

TestContent::TestContent() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("ws-content-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "prefabs");
    Probe::registerType();
}

TestContent::~TestContent() {
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TestContent::write(const std::string& relative, const std::string& text) {
    auto p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // an engine reads the file.
    std::ofstream(p) << text;
}

void TestContent::buildList(const std::vector<std::string>& scenes) {
    std::string s = "{\"scenes\": [";
    for (size_t i = 0; i < scenes.size(); ++i) s += (i ? ", \"" : "\"") + scenes[i] + "\"";
    write("build.json", s + "]}");
}

std::vector<std::string>& Probe::journal() {
    // Entries outlive a single test, so a test must clear the journal before comparing it whole.
    static std::vector<std::string> j;
    return j;
}

void Probe::registerType() {
    TypeRegistry::instance()
        .add<Probe>("Probe")
        .field("label", &Probe::label)
        .field("counter", &Probe::counter)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("text", &Probe::text)
        .field("point", &Probe::point)
        .field("other", &Probe::other)
        .field("peer", &Probe::peer)
        .field("items", &Probe::items)
        .shared("total", &Probe::total)
        .method("Ping", &Probe::Ping)
        .method("Add", &Probe::Add)
        .method("Scale", &Probe::Scale)
        .method("Toggle", &Probe::Toggle)
        .method("UsePeer", &Probe::UsePeer);
}

std::vector<std::string> filtered(const std::vector<std::string>& journal, const std::vector<std::string>& hooks) {
    std::vector<std::string> out;
    for (const auto& line : journal) {
        auto colon = line.find(':');
        // Splits at the first colon, so "probe:peer:x" yields "peer:x".
        std::string hook = line.substr(colon + 1);
        for (const auto& h : hooks) {
            if (hook == h) out.push_back(line);
        }
    }
    return out;
}

}  // namespace ws::test
