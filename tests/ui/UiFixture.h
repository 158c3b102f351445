#pragma once
// A headless engine with the UI system installed, and a component that records
// the pointer events it gets.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"

namespace ws::ui::test {

class Recorder : public Component, public PointerHandler {
public:
    std::string label = "rec";
    std::vector<PointerEventData> events;  // downs, drags, ups and clicks, in order

    static std::vector<std::string>& journal();
    static void registerType();

    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onDrag(const PointerEventData& e) override { note("drag", e); }
    void onPointerUp(const PointerEventData& e) override { note("up", e); }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }
    void Ping() { journal().push_back(label + ":Ping"); }
    void Add(int n) { journal().push_back(label + ":Add" + std::to_string(n)); }

private:
    void note(const char* what, const PointerEventData& e) {
        journal().push_back(label + ":" + what);
        events.push_back(e);
    }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture();
    // Instantiates an object tree written in the scene format; fails the test if it does not load.
    Object* build(const std::string& json);
    Object* find(const std::string& path) const;
    template <class T>
    T* get(const std::string& path) const {
        Object* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    void setScreen(float w, float h) { ui->setScreenSize(Vec2(w, h)); }
    // Queue and deliver at once.
    void down(Vec2 p, int id = 1);
    void move(Vec2 p, int id = 1);
    void up(Vec2 p, int id = 1);
    void tap(Vec2 p, int id = 1) {
        down(p, id);
        up(p, id);
    }

    Engine engine{EngineConfig{}};
    std::shared_ptr<UiSystem> ui;
};

std::vector<std::string> journal();

}  // namespace ws::ui::test
