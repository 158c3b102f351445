#pragma once
// Program runs for the ad tests: each run is a fresh engine on the same data folder,
// with a device that records the links it is asked to open.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AdController.h"
#include "game/ads/AdEvent.h"
#include "game/ads/AdManager.h"

namespace ws {
inline void PrintTo(AdEvent e, std::ostream* os) { *os << adEventName(e); }
}  // namespace ws

namespace ws::test {

class RecordingDevice : public Device {
public:
    std::vector<std::string> urls;
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
};

class AdFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AdFixture();
    ~AdFixture() override;

    // Ends the running engine, if any, and starts the next program run.
    Engine& startRun();
    Engine& engine() { return *engine_; }
    PrefStore& store() { return *engine_->services().get<PrefStore>(); }
    RecordingDevice& device() { return *device_; }

    // A facade made in code, as a scene would carry it.
    AdManager* makeFacade(const std::string& name = "AdManager");
    // Runs frames until the facade's controller has started and loaded its ads;
    // from then on `events` records what the controller reports.
    AdController& startAds();
    void runFor(double seconds);

    std::vector<AdEvent> events;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    RecordingDevice* device_ = nullptr;
};

}  // namespace ws::test
