/*
 * Adds the Input service first, because the feed is built on a reference to it and then runs as a
 * system.
 */
#include "tests/support/TestInput.h"

#include <memory>

#include "app/InputFeed.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace ws::test {

Input& installInput(Engine& engine) {
    Input* input = engine.services().add<Input>(std::make_shared<Input>());
    engine.addSystem(engine.services().add<InputFeed>(std::make_shared<InputFeed>(*input)));
    return *input;
}

}  // namespace ws::test
