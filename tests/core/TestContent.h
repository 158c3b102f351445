#pragma once
// A throwaway content folder for scene tests: write files, point an engine at it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace ws::test {

class TestContent {
public:
    TestContent();
    ~TestContent();
    void write(const std::string& relative, const std::string& text);
    void buildList(const std::vector<std::string>& scenes);
    const std::filesystem::path& dir() const { return dir_; }
    EngineConfig config() const { return EngineConfig{dir_, 1}; }

private:
    std::filesystem::path dir_;
};

// Records every hook it sees, with its name, into a shared journal.
class Probe : public Component {
public:
    static std::vector<std::string>& journal();
    std::string label = "probe";
    int counter = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vec3 point{0.0f};
    Ref<Object> other;
    Ref<Probe> peer;
    std::vector<Ref<Object>> items;
    inline static int total = 0;  // a class-level value

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("physics"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("Ping"); }
    void Add(int n) { counter += n; note("Add" + std::to_string(n)); }
    void Scale(float f) { speed *= f; note("Scale"); }
    void Toggle(bool b) { flag = b; note(b ? "Toggle1" : "Toggle0"); }
    void UsePeer() { note("peer:" + peer->label); }

    void note(const std::string& what) { journal().push_back(label + ":" + what); }
    static void registerType();
};

// Only the lifecycle calls of a journal, filtered to the given hook names.
std::vector<std::string> filtered(const std::vector<std::string>& journal, const std::vector<std::string>& hooks);

}  // namespace ws::test
