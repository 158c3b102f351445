/*
 * Each test gets an engine with its own UiSystem, which build() fills from JSON and down(), move()
 * and up() drive by queuing a pointer event and delivering it before they return.
 */
#include "tests/ui/UiFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

namespace ws::ui::test {

std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> j;
    return j;
}

void Recorder::registerType() {
    TypeRegistry::instance()
        .add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .method("Ping", &Recorder::Ping)
        .method("Add", &Recorder::Add);
}

std::vector<std::string> journal() { return Recorder::journal(); }

UiFixture::UiFixture() {
    registerUiTypes(TypeRegistry::instance());
    Recorder::registerType();
    // The journal is static and outlives the fixture, so entries from an earlier test would show
    // up in this one.
    Recorder::journal().clear();
    ui = std::make_shared<UiSystem>(engine);
    engine.services().add(ui);
    engine.addSystem(ui.get());
}

Object* UiFixture::build(const std::string& json) {
    Prefab prefab("Test", "test.json", nlohmann::json::parse(json));
    Object* root = engine.instantiate(prefab);
    // EXPECT_NE records the failure but carries on, so a null root still reaches the caller;
    // malformed JSON throws earlier, in parse().
    EXPECT_NE(root, nullptr) << "the test's object tree did not load";
    return root;
}

Object* UiFixture::find(const std::string& path) const { return engine.findObject(path); }

void UiFixture::down(Vec2 p, int id) {
    ui->pointerDown(id, p);
    ui->deliverPending();
}

void UiFixture::move(Vec2 p, int id) {
    ui->pointerMove(id, p);
    ui->deliverPending();
}

void UiFixture::up(Vec2 p, int id) {
    ui->pointerUp(id, p);
    ui->deliverPending();
}

}  // namespace ws::ui::test
