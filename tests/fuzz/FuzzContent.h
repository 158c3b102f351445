#pragma once
// What every content fuzz target shares: the registered types and an engine over the
// shipped content, so prefab instances and references resolve as in the game.
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ws::fuzz {

inline Engine& engine() {
    static std::unique_ptr<Engine> e = [] {
        Log::setQuiet(true);  // refusals are the expected outcome; printing them slows the run
        GameSetup::registerTypes();
        return std::make_unique<Engine>(EngineConfig{WINGSUIT_CONTENT_DIR, 1});
    }();
    return *e;
}

inline std::string text(const unsigned char* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace ws::fuzz
