/*
 * Gives tests program runs that share one data folder, so what one run saves is there for the
 * next. Call startRun(), then makeFacade(), then startAds(), which steps frames until both kinds
 * of ad are ready.
 */
#include "tests/ads/AdFixture.h"

#include <random>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/state/StateTypes.h"

namespace ws::test {

AdFixture::AdFixture() {
    registerUiTypes(TypeRegistry::instance());
    registerAdsTypes(TypeRegistry::instance());
    registerStateTypes(TypeRegistry::instance());
    std::random_device rd;
    dataDir_ = std::filesystem::temp_directory_path() / ("ws-ads-" + std::to_string(rd()));
}

AdFixture::~AdFixture() {
    // The engine holds the store opened on this folder, so it goes first.
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
}

Engine& AdFixture::startRun() {
    engine_.reset();
    events.clear();
    engine_ = std::make_unique<Engine>(EngineConfig{ADS_TEST_CONTENT, 1});
    auto device = std::make_shared<RecordingDevice>();
    device_ = device.get();
    engine_->services().add<Device>(std::shared_ptr<Device>(device));
    engine_->services().add<PrefStore>(std::shared_ptr<PrefStore>(PrefStore::open(dataDir_)));
    return *engine_;
}

AdManager* AdFixture::makeFacade(const std::string& name) {
    return engine_->createObject(name)->addComponent<AdManager>();
}

AdController& AdFixture::startAds() {
    // Gives up after 600 frames, 10 s at 60 per second. The controller must exist by then, as it
    // is used below.
    for (int i = 0; i < 600 && !(AdController::obj && AdController::obj->interstitialReady() &&
                                 AdController::obj->rewardedReady());
         ++i) {
        engine_->frame(kFrame);
    }
    AdController& c = *AdController::obj;
    c.addListener([this](AdEvent e) { events.push_back(e); });
    return c;
}

void AdFixture::runFor(double seconds) {
    // Real time, so a paused game still moves on.
    double until = engine_->time().unscaledTime() + seconds - 1e-6;
    while (engine_->time().unscaledTime() < until) engine_->frame(kFrame);
}

}  // namespace ws::test
