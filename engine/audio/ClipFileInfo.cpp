/*
 * Works out a clip's play time from container fields: clipLength() picks a parser by the leading
 * magic bytes, and the readClipLength() overloads only fetch the bytes for it. Both parsers read
 * through readRange(), which returns fewer bytes than asked near the end of the input, so they
 * check the size they got before using a field. Unknown formats and headers cut short give
 * nullopt.
 */
#include "engine/audio/ClipFileInfo.h"

#include "engine/core/FileSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace ws {

namespace {

// Assembled byte by byte, so neither the alignment of p nor the machine's byte order matters: 44
// AC 00 00 gives 44100.
std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t le64(const unsigned char* p) { return le32(p) | static_cast<std::uint64_t>(le32(p + 4)) << 32; }

std::vector<unsigned char> readRange(std::string_view in, std::uint64_t offset, std::uint64_t count)
{
    // Must come before the subtraction below, which is unsigned and would wrap for an offset past
    // the end.
    if (offset >= in.size())
        return {};
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, in.size() - offset));
    const auto* from = reinterpret_cast<const unsigned char*>(in.data()) + offset;
    return std::vector<unsigned char>(from, from + n);
}

std::optional<double> wavLength(std::string_view in, std::uint64_t size)
{
    // Chunks start after "RIFF", the 4-byte size and "WAVE".
    std::uint64_t pos = 12;
    std::uint32_t byteRate = 0;
    while (pos + 8 <= size) {
        const auto head = readRange(in, pos, 8);
        if (head.size() < 8)
            return std::nullopt;
        const std::uint32_t chunk = le32(head.data() + 4);
        const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
        if (id == "fmt ") {
            const auto fmt = readRange(in, pos + 8, 16);
            if (fmt.size() < 16 || chunk < 16)
                return std::nullopt;
            byteRate = le32(fmt.data() + 8);
            // The byte rate is the divisor for the length, so zero is refused here; a data chunk
            // met before any fmt chunk is refused for the same reason.
            if (le16(fmt.data() + 2) == 0 || byteRate == 0)
                return std::nullopt;
        } else if (id == "data") {
            if (byteRate == 0)
                return std::nullopt;
            // A streamed file may leave the size open or too large: trust the file.
            const std::uint64_t bytes = std::min<std::uint64_t>(chunk, size - (pos + 8));
            // At 176400 bytes per second (16-bit stereo, 44.1 kHz), 352800 bytes give 2.0 s.
            return static_cast<double>(bytes) / byteRate;
        }
        // RIFF pads chunks to an even length: one of 5 bytes moves pos by 8 + 5 + 1 = 14.
        pos += 8 + chunk + (chunk & 1);
    }
    return std::nullopt;
}

// The first page carries the codec header (sample rate); the last page's
// granule position is the total sample count.
std::optional<double> oggLength(std::string_view in, std::uint64_t size)
{
    const auto first = readRange(in, 0, std::min<std::uint64_t>(size, 4096));
    if (first.size() < 28)
        return std::nullopt;
    const std::size_t segments = first[26];
    // The fixed page header is 27 bytes, its last one the number of entries in the segment table
    // that follows; the first packet starts after that table.
    const std::size_t body = 27 + segments;
    if (body + 19 > first.size())
        return std::nullopt;
    const std::uint32_t serial = le32(first.data() + 14);
    const unsigned char* packet = first.data() + body;
    double rate = 0;
    std::uint64_t preSkip = 0;
    if (std::memcmp(packet, "\x01vorbis", 7) == 0 && body + 16 <= first.size()) {
        rate = le32(packet + 12);
    } else if (std::memcmp(packet, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granules always count at 48 kHz
        // Opus counts samples the decoder throws away at the start. A last granule of 480312 with
        // a pre-skip of 312 leaves 480000 samples, or 10 s.
        preSkip = le16(packet + 10);
    }
    if (rate <= 0)
        return std::nullopt;

    // An Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes, so the last page of the file
    // starts inside this window.
    const std::uint64_t tailStart = size > 65536 + 27 ? size - (65536 + 27) : 0;
    const auto tail = readRange(in, tailStart, size - tailStart);
    if (tail.size() < 27)
        return std::nullopt;
    // Searches backwards from the last place a whole page header fits. The serial keeps out pages
    // of other streams, whose granules may count in other units.
    for (std::size_t i = tail.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(tail.data() + i, "OggS", 4) != 0 || le32(tail.data() + i + 14) != serial)
            continue;
        const std::uint64_t granule = le64(tail.data() + i + 6);
        if (granule == ~0ull)  // a page that ends no packet: look further back
            continue;
        return static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> readClipLength(const std::filesystem::path& file) { return readClipLength(PlainFileSource(), file); }

std::optional<double> readClipLength(const FileSource& files, const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = files.read(file);
    return bytes ? clipLength(*bytes) : std::nullopt;
}

std::optional<double> clipLength(std::string_view in)
{
    if (in.size() < 12)
        return std::nullopt;
    const auto size = static_cast<std::uint64_t>(in.size());
    const auto magic = readRange(in, 0, 12);
    if (magic.size() < 12)
        return std::nullopt;
    if (std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
        return wavLength(in, size);
    if (std::memcmp(magic.data(), "OggS", 4) == 0)
        return oggLength(in, size);
    return std::nullopt;
}

}  // namespace ws
