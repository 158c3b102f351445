/*
 * Checks when shaders should be warmed up before play. The mark is kept in the settings store for
 * a driver text and a shader key, and drawing the first full frame sets it.
 */
#include "app/ShaderWarmMark.h"

#include <gtest/gtest.h>

#include "engine/prefs/SettingsStore.h"

namespace ws {
namespace {

TEST(ShaderWarmMark, AWarmUpIsWantedUntilAFullFrameOfThisDriverAndDrawingCode) {
    auto settings = SettingsStore::inMemory();
    ShaderWarmMark first(*settings, "4.5 Mesa 22.3.6 on llvmpipe", "abc");
    EXPECT_TRUE(first.warmUpWanted());
    first.firstFullFrameDrawn();
    // A repeated call does no harm.
    first.firstFullFrameDrawn();
    EXPECT_FALSE(first.warmUpWanted());
    EXPECT_FALSE(ShaderWarmMark(*settings, "4.5 Mesa 22.3.6 on llvmpipe", "abc").warmUpWanted());
    // Another driver, another driver version or changed shaders compile anew.
    EXPECT_TRUE(ShaderWarmMark(*settings, "4.5 Mesa 23.0.1 on llvmpipe", "abc").warmUpWanted());
    EXPECT_TRUE(ShaderWarmMark(*settings, "4.5 Mesa 22.3.6 on llvmpipe", "abd").warmUpWanted());
    // The store holds one mark, not a list: marking 23.0.1 replaces 22.3.6, which then wants a
    // warm-up again.
    ShaderWarmMark(*settings, "4.5 Mesa 23.0.1 on llvmpipe", "abc").firstFullFrameDrawn();
    EXPECT_TRUE(ShaderWarmMark(*settings, "4.5 Mesa 22.3.6 on llvmpipe", "abc").warmUpWanted());
}

}  // namespace
}  // namespace ws
