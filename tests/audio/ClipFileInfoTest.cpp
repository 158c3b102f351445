/*
 * Builds small WAV and Ogg files byte by byte in a temporary folder and checks the length that
 * readClipLength gives for each, or that it gives none. WAV cases go through writeWav, while Ogg
 * cases chain pages into a byte vector with oggPage and save it with writeBytes. Each test owns
 * its TempDir, so no test sees the files of another.
 */
#include "engine/audio/ClipFileInfo.h"

#include <gtest/gtest.h>

#include "tests/audio/TestClips.h"

namespace ws {
namespace {

TEST(ClipFileInfo, WavLengthFromFormatAndDataSize)
{
    struct Case {
        test::WavShape shape;
        double seconds;
    };
    // Length is frames divided by rate, whatever the channel count: 72000 / 48000 is 1.5 s, and
    // 11025 stereo frames at 44100 are 0.25 s although they fill 44100 bytes.
    const Case cases[] = {
        {{22050, 1, 22050}, 1.0},
        {{44100, 2, 11025}, 0.25},
        {{48000, 1, 72000}, 1.5},
        {{22050, 1, 22050, true}, 1.0},         // odd chunk before the format
        {{22050, 1, 22050, false, ~0u}, 1.0},   // size left open by a streaming writer
        {{8000, 1, 0}, 0.0},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const auto file = dir.path() / "clip.wav";
        test::writeWav(file, c.shape);
        const auto len = readClipLength(file);
        ASSERT_TRUE(len.has_value()) << c.shape.rate << " " << c.shape.frames;
        EXPECT_NEAR(*len, c.seconds, 1e-9) << c.shape.rate << " " << c.shape.frames;
    }
}

TEST(ClipFileInfo, OggLengthFromLastGranule)
{
    test::TempDir dir;
    const auto file = dir.path() / "clip.ogg";
    std::vector<unsigned char> b;
    test::oggPage(b, 7, 0, test::vorbisIdHeader(44100));
    test::oggPage(b, 7, 44100, std::vector<unsigned char>(300, 0x55));
    test::oggPage(b, 9, 999999, std::vector<unsigned char>(10, 0));  // another stream
    // The last granule of stream 7 decides: 110250 / 44100 = 2.5 s. Counting the page of stream 9
    // would give about 22.7 s, and the all-ones granule on the page after this one is no position
    // at all.
    test::oggPage(b, 7, 88200 + 22050, std::vector<unsigned char>(100, 0x55));
    test::oggPage(b, 7, ~0ull, std::vector<unsigned char>(20, 0));   // ends no packet
    test::writeBytes(file, b);
    const auto len = readClipLength(file);
    ASSERT_TRUE(len.has_value());
    EXPECT_NEAR(*len, 2.5, 1e-9);
}

TEST(ClipFileInfo, OpusCountsAt48kMinusPreSkip)
{
    test::TempDir dir;
    const auto file = dir.path() / "clip.ogg";
    std::vector<unsigned char> b;
    test::oggPage(b, 1, 0, test::opusIdHeader(312));
    // The granule includes the pre-skip, so the length is (48312 - 312) / 48000 = 1 s.
    test::oggPage(b, 1, 48000 + 312, std::vector<unsigned char>(64, 1));
    test::writeBytes(file, b);
    const auto len = readClipLength(file);
    ASSERT_TRUE(len.has_value());
    EXPECT_NEAR(*len, 1.0, 1e-9);
}

TEST(ClipFileInfo, RejectsWhatIsNotAClip)
{
    test::TempDir dir;
    const auto p = dir.path() / "x";
    EXPECT_FALSE(readClipLength(dir.path() / "absent.wav"));

    test::writeBytes(p, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'});
    EXPECT_FALSE(readClipLength(p)) << "text";

    std::vector<unsigned char> noFmt;
    test::tag(noFmt, "RIFF");
    test::put(noFmt, 12, 4);
    test::tag(noFmt, "WAVE");
    test::tag(noFmt, "data");
    test::put(noFmt, 4, 4);
    test::put(noFmt, 0, 4);
    test::writeBytes(p, noFmt);
    EXPECT_FALSE(readClipLength(p)) << "data before format";

    std::vector<unsigned char> hugeChunk;
    test::tag(hugeChunk, "RIFF");
    test::put(hugeChunk, 12, 4);
    test::tag(hugeChunk, "WAVE");
    test::tag(hugeChunk, "JUNK");
    // Added to the 20 bytes before it in 32-bit arithmetic, this size would wrap round to 4 and
    // point back inside the file.
    test::put(hugeChunk, 0xFFFFFFF0u, 4);
    test::writeBytes(p, hugeChunk);
    EXPECT_FALSE(readClipLength(p)) << "chunk past the end";

    std::vector<unsigned char> unknownCodec;
    test::oggPage(unknownCodec, 1, 100, {'F', 'L', 'A', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    test::writeBytes(p, unknownCodec);
    EXPECT_FALSE(readClipLength(p)) << "unknown codec";

    std::vector<unsigned char> cut;
    test::oggPage(cut, 1, 0, test::vorbisIdHeader(44100));
    // The whole page is 58 bytes, 28 of page header and 30 of packet, so the cut leaves two bytes
    // of the codec header.
    cut.resize(30);
    test::writeBytes(p, cut);
    EXPECT_FALSE(readClipLength(p)) << "cut ogg";
}

}  // namespace
}  // namespace ws
