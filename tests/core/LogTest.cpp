#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace ws {

// Loading and shader warm-up threads log beside the main one: no line may be lost or torn.
TEST(Log, LinesFromSeveralThreadsAllReachACapture) {
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    LogCapture capture;
    Log::setQuiet(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::debug("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (auto& th : threads) th.join();
    Log::setQuiet(false);
    ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(capture.count("thread " + std::to_string(t) + " line " + std::to_string(kLines - 1)), 1);
    }
}

}  // namespace ws
