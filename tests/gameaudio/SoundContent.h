/*
 * Creates a uniquely named temporary folder with "sounds" and "scenes" subfolders, fills it on
 * request and deletes it when the object goes. Tests pass dir() to an EngineConfig, so the object
 * has to outlive the engine that reads from it. scene() writes its text unchanged, and jsonList()
 * helps to build that text.
 */
#pragma once
// A throwaway content folder with short WAV clips and scene files for the sound managers.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ws::test {

class SoundContent {
public:
    SoundContent() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("ws-sound-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "sounds");
        std::filesystem::create_directories(dir_ / "scenes");
    }
    ~SoundContent() {
        std::error_code ec;
        // The error_code overload does not report a failed delete by throwing, which would end the
        // program from inside a destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    SoundContent(const SoundContent&) = delete;
    SoundContent& operator=(const SoundContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // A mono 16-bit clip of `seconds` at 8 kHz (0 gives a clip with no samples).
    void clip(const std::string& name, double seconds) const {
        constexpr std::uint32_t rate = 8000;
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        std::ofstream out(dir_ / "sounds" / (name + ".wav"), std::ios::binary);
        // Writes the low byte first, as WAV requires, whatever the byte order of the machine: 8000
        // in four bytes becomes 40 1f 00 00.
        auto put = [&out](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        out << "RIFF";
        // The RIFF size counts everything after this field: 36 header bytes plus two bytes per
        // sample.
        put(36 + frames * 2, 4);
        out << "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(rate, 4);
        put(rate * 2, 4);
        put(2, 2);
        put(16, 2);
        out << "data";
        put(frames * 2, 4);
        // A sawtooth from 0 to 7800 that repeats every 40 samples, so the clip is not silent.
        for (std::uint32_t i = 0; i < frames; ++i) put((i % 40) * 200, 2);
    }

    void scene(const std::string& name, const std::string& json) const {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
    }

private:
    std::filesystem::path dir_;
};

// A JSON array of strings.
inline std::string jsonList(const std::vector<std::string>& items) {
    std::string s = "[";
    // Items are not escaped, so they must not contain quotes or backslashes.
    for (size_t i = 0; i < items.size(); ++i) s += (i ? ", \"" : "\"") + items[i] + "\"";
    return s + "]";
}

}  // namespace ws::test
