// Textures made ahead on another thread against the ones made when first drawn.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/gl/TextureCache.h"
#include "tests/render/TestWindow.h"

namespace ws {
namespace {

// Reads one mip level back as RGBA bytes, so two textures compare by content. It binds the
// texture, so a GL context must be current. A level the texture lacks writes nothing and leaves
// the zeros the vector started with.
std::vector<std::uint8_t> readBack(const Texture& t, int level) {
    // Each level halves the size, rounding down, but no side goes below one texel: a width of 1 at
    // level 1 shifts to 0 and is taken as 1.
    std::vector<std::uint8_t> out(static_cast<size_t>(std::max(1, t.width() >> level)) * std::max(1, t.height() >> level) * 4);
    glBindTexture(GL_TEXTURE_2D, t.id());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

class TextureCacheGl : public ::testing::Test {
protected:
    void SetUp() override {
        platform = Platform::create(testWindow(32, 32));
        ASSERT_NE(platform, nullptr) << "no GL context (needs Mesa and SDL_VIDEODRIVER=offscreen)";
    }
    std::unique_ptr<Platform> platform;
};

TEST_F(TextureCacheGl, PrefetchedTexturesAreTheOnesMadeWhenFirstDrawn) {
    TextureCache ahead, late;
    ahead.prefetch({"noise", "sky_panorama", "noise"});  // a panorama has no mip levels; a repeat is made once
    // Both caches live in the same context, so a difference in size, mean or pixels can come only
    // from how the texture was made.
    for (const char* name : {"noise", "sky_panorama"}) {
        const Texture& a = ahead.get(name);
        const Texture& b = late.get(name);
        ASSERT_EQ(a.width(), b.width()) << name;
        ASSERT_EQ(a.height(), b.height()) << name;
        EXPECT_EQ(a.mean(), b.mean()) << name;
        EXPECT_EQ(readBack(a, 0), readBack(b, 0)) << name;
        EXPECT_EQ(readBack(a, 1), readBack(b, 1)) << name;
        EXPECT_EQ(&ahead.get(name), &a) << name << " is kept";
    }
}

TEST_F(TextureCacheGl, CachesThatAdoptOnePrefetchEachUploadTheSamePixels) {
    TextureCache first, second, late;
    {
        // One set of prefetched textures goes to two caches, so the first adopt must not use it up
        // for the second.
        const TextureCache::Prefetched shared = TextureCache::prefetchAsync({"noise", "rock"});
        first.adopt(shared);
        second.adopt(shared);
    }  // the caches hold what they need
    for (const char* name : {"noise", "rock"}) {
        const std::vector<std::uint8_t> want = readBack(late.get(name), 1);
        EXPECT_EQ(readBack(first.get(name), 1), want) << name;
        EXPECT_EQ(readBack(second.get(name), 1), want) << name;
    }
}

TEST_F(TextureCacheGl, AnUnknownPrefetchedNameWarnsOnceAndDrawsTheChecker) {
    // The capture starts before the prefetch, so a warning counts whether it comes from there or
    // from a later get.
    LogCapture log;
    TextureCache cache;
    cache.prefetch({"no_such_texture"});
    const Texture& t = cache.get("no_such_texture");
    // The fallback is the cache's own checker entry, so the addresses match and no second checker
    // is made.
    EXPECT_EQ(&t, &cache.get("checker"));
    EXPECT_EQ(&cache.get("no_such_texture"), &t);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("no_such_texture"), std::string::npos);
}

}  // namespace
}  // namespace ws
