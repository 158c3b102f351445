/*
 * Helpers that give the audio tests throwaway folders and small sound files made in memory. Files
 * are built in a byte vector: put and tag append numbers and chunk names, writeWav and oggPage
 * arrange them into containers, and writeBytes saves the result. Ogg files are put together by the
 * caller, who appends pages to one vector and writes it once, while writeWav does the whole job in
 * one call.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ws::test {

// A fresh folder under the system temp dir, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        // Two random numbers in the name keep test processes that run side by side out of each
        // other's folders.
        path_ = std::filesystem::temp_directory_path() / ("ws_audio_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // With an error code the removal reports trouble instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes the low byte first, as WAV and Ogg store numbers: 0x1234 in two bytes becomes 34 12. Past
// the eighth byte it writes zeros, because shifting a 64-bit value by 64 or more is undefined; the
// 12 zero bytes of the Vorbis header rely on this.
inline void put(std::vector<unsigned char>& b, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(i < 8 ? static_cast<unsigned char>(v >> (8 * i)) : 0);
}
// Copies exactly four characters and no terminator, so t must hold at least four.
inline void tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

inline void writeBytes(const std::filesystem::path& p, const std::vector<unsigned char>& b)
{
    // Replaces any earlier contents. The stream closes on return, so the file can be read straight
    // away.
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct WavShape {
    int rate = 22050;
    int channels = 1;
    int frames = 22050;
    bool listChunkFirst = false;       // an odd-sized chunk before "fmt ", as some editors write
    std::uint32_t claimedDataBytes = 0;  // 0: the true size
};

// A 16-bit PCM WAV holding a quiet tone.
inline void writeWav(const std::filesystem::path& p, const WavShape& s)
{
    std::vector<unsigned char> b;
    const std::uint32_t data = static_cast<std::uint32_t>(s.frames * s.channels * 2);
    tag(b, "RIFF");
    put(b, 0, 4);  // patched below
    tag(b, "WAVE");
    if (s.listChunkFirst) {
        tag(b, "LIST");
        put(b, 3, 4);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes and a pad byte
    }
    tag(b, "fmt ");
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, static_cast<std::uint64_t>(s.channels), 2);
    put(b, static_cast<std::uint64_t>(s.rate), 4);
    // Bytes a second, then bytes a frame: 22050 mono gives 44100 and 2.
    put(b, static_cast<std::uint64_t>(s.rate * s.channels * 2), 4);
    put(b, static_cast<std::uint64_t>(s.channels * 2), 2);
    put(b, 16, 2);
    tag(b, "data");
    put(b, s.claimedDataBytes ? s.claimedDataBytes : data, 4);
    // A sawtooth from -1000 to 960 that repeats every 50 samples, about 3 percent of full scale.
    for (int i = 0; i < s.frames * s.channels; ++i)
        put(b, static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 50) * 40 - 1000)), 2);
    // The RIFF size leaves out its own tag and size field, hence the 8. It depends on the optional
    // chunk, so it is filled in last: 22050 mono frames make 44144 bytes and a size of 44136.
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(riff >> (8 * i));
    writeBytes(p, b);
}

// One Ogg page holding `packet` (one segment table), with the given granule.
inline void oggPage(std::vector<unsigned char>& b, std::uint32_t serial, std::uint64_t granule,
                    const std::vector<unsigned char>& packet)
{
    tag(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    put(b, granule, 8);
    put(b, serial, 4);
    put(b, 0, 4);  // sequence
    put(b, 0, 4);  // checksum: not checked when reading the length
    std::size_t left = packet.size();
    std::vector<unsigned char> lacing;
    // A packet is cut into pieces of 255, and a value below 255 ends it: 300 bytes give 255 and
    // 45, exactly 255 give 255 and 0. The number of values must fit one byte, so a packet may have
    // at most 65024 bytes.
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<unsigned char>(left));
    b.push_back(static_cast<unsigned char>(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), packet.begin(), packet.end());
}

inline std::vector<unsigned char> vorbisIdHeader(std::uint32_t rate)
{
    std::vector<unsigned char> p = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    put(p, 0, 4);  // version
    p.push_back(2);
    put(p, rate, 4);
    put(p, 0, 12);  // bitrates
    p.push_back(0xB8);
    p.push_back(1);
    return p;
}

inline std::vector<unsigned char> opusIdHeader(std::uint16_t preSkip)
{
    std::vector<unsigned char> p = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
    put(p, preSkip, 2);
    // The rate of the original input, which is information only: Opus granules count at 48000
    // whatever stands here.
    put(p, 48000, 4);
    put(p, 0, 3);
    return p;
}

}  // namespace ws::test
