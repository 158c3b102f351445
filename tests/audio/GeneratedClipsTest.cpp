// The clips sfxgen writes at build time, as the game will load them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/audio/TestClips.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the tool runs
// with the environment of the test.
extern char** environ;

namespace ws {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(WINGSUIT_GENERATED_DIR) / "sounds";

// All zeros and no samples stand for a file that is absent or no WAV. Samples are scaled to the
// range -1 up to just under 1.
struct Pcm {
    int rate = 0, channels = 0, bits = 0, format = 0;
    std::vector<float> samples;
};

// A file that cannot be opened yields an empty vector, which readPcm turns into an empty Pcm, so a
// missing clip fails on the first format check.
std::vector<char> readFile(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

Pcm readPcm(const std::filesystem::path& p)
{
    const std::vector<char> b = readFile(p);
    Pcm pcm;
    // The casts to unsigned char come first because char may be signed: a byte of 0xFF would
    // otherwise widen to -1 and set all the higher bits.
    auto u16 = [&](std::size_t at) { return static_cast<int>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16; };
    // 44 bytes is the smallest plain header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the head of the data chunk.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return pcm;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint32_t size = u32(pos + 4);
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
            pcm.format = u16(pos + 8);
            pcm.channels = u16(pos + 10);
            pcm.rate = static_cast<int>(u32(pos + 12));
            pcm.bits = u16(pos + 22);
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            // Stops at the claimed size or at the end of the file, whichever comes first, and
            // takes only whole two-byte samples. Dividing by 32768 maps -32768 to exactly -1.
            for (std::size_t i = pos + 8; i + 1 < b.size() && i < pos + 8 + size; i += 2)
                pcm.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(i))) / 32768.0f);
            break;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte it does not
        // count: size 3 moves on by 8 + 3 + 1 = 12.
        pos += 8 + size + (size & 1);
    }
    return pcm;
}

struct Expected {
    const char* name;
    bool loop;
    double seconds;  // loops: exact length; one-shots: at most
};

// Loops come in whole cycles of their rhythm; the music rotation waits for
// the length of each track, so these are the game's timings too.
const Expected kClips[] = {
    {"helicopter", true, 2.0},     {"ambience", true, 10.0},      {"music1", true, 20.0},
    {"music2", true, 24.0},        {"music3", true, 28.0},        {"music4", true, 32.0},
    {"flight_glide", true, 4.0},   {"flight_dive", true, 4.0},    {"menumusic", true, 19.2},
    {"menuplayer", true, 4.0},     {"checkpoint", false, 2.0},    {"stunt", false, 2.0},
    {"complete", false, 4.0},      {"fail", false, 3.0},          {"hit", false, 1.5},           {"playerstunt", false, 1.5},
    {"click", false, 0.2},         {"wind", true, 4.0},           {"passby", false, 1.0},
    {"windfast", true, 4.0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Expected. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

class GeneratedClip : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedClip, IsAudibleCleanAndOfItsLength)
{
    const Expected& e = GetParam();
    const Pcm pcm = readPcm(kSounds / (std::string(e.name) + ".wav"));
    // These are fatal checks because the code below divides by the rate and treats each sample as
    // one frame, which holds for mono only.
    ASSERT_EQ(pcm.format, 1) << "16-bit PCM";
    ASSERT_EQ(pcm.bits, 16);
    ASSERT_EQ(pcm.channels, 1);
    ASSERT_EQ(pcm.rate, 22050);
    const auto& s = pcm.samples;
    const double seconds = static_cast<double>(s.size()) / pcm.rate;
    // A loop must match to the sample: 19.2 s at 22050 is 423360 samples. Rounding matters because
    // 19.2 has no exact binary form and a plain cast could land one short.
    if (e.loop)
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(e.seconds * pcm.rate)));
    else
        EXPECT_LE(seconds, e.seconds);
    // About 45 ms of sound at the least, which also keeps the mean below from dividing by zero.
    ASSERT_GT(s.size(), 1000u);

    double sum = 0;
    float peak = 0;
    for (float x : s) {
        sum += static_cast<double>(x) * x;
        peak = std::max(peak, std::abs(x));
    }
    // Root mean square, where full scale is 1. The sum is kept in double because the longest loop
    // adds up 705600 squares.
    EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.02) << "audible";
    EXPECT_LT(peak, 0.95f) << "no clipping";
}

TEST_P(GeneratedClip, JoinsWithoutAClick)
{
    const Expected& e = GetParam();
    const auto s = readPcm(kSounds / (std::string(e.name) + ".wav")).samples;
    ASSERT_GT(s.size(), 2u);
    if (!e.loop) {
        // A one-shot starts and ends at rest.
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        return;
    }
    // The jump from the last sample to the first is no bigger than the
    // ordinary steps inside the clip.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts the 99th percentile step at its index without sorting the rest. For 44100 samples there
    // are 44099 steps and the index is 43658, so 440 steps may be larger; a few sharp jumps inside
    // a clip therefore do not loosen the limit.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    // The floor of 0.005 keeps slow, quiet clips, whose steps are tiny, from failing on a jump
    // nobody would hear.
    EXPECT_LE(std::abs(s.back() - s.front()), std::max(typical, 0.005f));
}

// The clip name becomes part of the test name, so names in kClips must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sounds, GeneratedClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero crossings a second: a rough pitch, enough to tell a higher rush from a lower one.
double crossingsPerSecond(const std::vector<float>& s, int rate)
{
    std::size_t n = 0;
    // The comparison adds 0 or 1. Zero counts as positive, so touching zero from above is no
    // crossing. A plain 100 Hz tone gives about 200 a second.
    for (std::size_t i = 1; i < s.size(); ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return static_cast<double>(n) * rate / static_cast<double>(s.size());
}

TEST(GeneratedClips, TheFastWindIsHigherThanTheWind)
{
    const Pcm slow = readPcm(kSounds / "wind.wav"), fast = readPcm(kSounds / "windfast.wav");
    EXPECT_GT(crossingsPerSecond(fast.samples, fast.rate), 1.4 * crossingsPerSecond(slow.samples, slow.rate));
}

TEST(GeneratedClips, NothingElseAndSmallInTotal)
{
    std::uintmax_t total = 0;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        const std::string stem = entry.path().stem().string();
        EXPECT_TRUE(std::any_of(std::begin(kClips), std::end(kClips), [&](const Expected& e) { return stem == e.name; }))
            << entry.path();
        total += entry.file_size();
        ++count;
    }
    // The loop above reports strangers by their stem; the count catches a clip that is missing.
    EXPECT_EQ(count, static_cast<int>(std::size(kClips)));
    // The loops last 155.2 s, about 6.8 million bytes at 44100 a second, and the one-shots add at
    // most 15.2 s. That leaves under 1 MB for new clips.
    EXPECT_LT(total, 8u * 1024 * 1024);
}

TEST(GeneratedClips, SynthesisIsDeterministic)
{
    test::TempDir out;
    const std::string tool = SFXGEN_PATH;
    const std::string dir = out.path().string();
    // The argument list must end in a null pointer, and both strings have to outlive the spawn
    // call because only their pointers are stored.
    char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    // Waiting for the tool to end comes before any comparison, or its files might be half written.
    // It also reaps the child process.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const Expected& e : kClips) {
        const std::string file = std::string(e.name) + ".wav";
        EXPECT_TRUE(readFile(out.path() / file) == readFile(kSounds / file)) << file;
    }
}

}  // namespace
}  // namespace ws
