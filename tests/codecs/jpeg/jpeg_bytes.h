// Helpers for taking JPEG files apart and for comparing pixels.
#pragma once

#include "codecs/jpeg/markers.h"
#include "tests/support/files.h"

#include <algorithm>
#include <optional>

namespace test
{

// The offset of the first FF that is followed by `marker`.
inline size_t FindMarker(const Bytes& file, uint8_t marker)
{
    const uint8_t pair[] = {0xFF, marker};
    const auto found = std::ranges::search(file, pair);
    REQUIRE(!found.empty());
    return found.begin() - file.begin();
}

inline Bytes Joined(std::initializer_list<ByteSpan> parts)
{
    Bytes all;
    for (const ByteSpan part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Inserted(const Bytes& file, size_t offset, const Bytes& addition)
{
    return Joined({ByteSpan(file).first(offset), addition, ByteSpan(file).subspan(offset)});
}

inline int LargestDifference(const Bytes& a, const Bytes& b)
{
    REQUIRE(a.size() == b.size());
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// A progressive JPEG of three components, all of them 128: a scan of the DC differences, 0 each with a one-bit code,
// and with `acScans` one scan of AC coefficients for each component, every block ending at once with a one-bit code.
// Each scan holds `scanBytes` bytes, by default as many as its blocks need, so that the picture is whole. The first
// component's sampling is `lumaSampling` (0x22 for 4:2:0), the others' 1 x 1.
inline Bytes FlatProgressiveJpeg(uint16_t width, uint16_t height, uint8_t lumaSampling,
                                 std::optional<size_t> scanBytes = std::nullopt, bool acScans = false)
{
    constexpr uint8_t kComponents = 3;
    constexpr uint32_t kBlock = 8;
    constexpr uint8_t kSof2 = jpeg::kMarkerSof0 + 2; // progressive, Huffman codes
    constexpr uint8_t kAcTable = 0x10;               // class 1, table 0
    constexpr uint8_t kLastCoefficient = 63;
    const auto segment = [](uint8_t marker, Bytes body) {
        const auto length = static_cast<uint16_t>(body.size() + 2);
        return Joined(
            {Bytes{jpeg::kMarkerPrefix, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)},
             body});
    };
    const auto scanData = [&](uint64_t bits) { return Bytes(scanBytes.value_or((bits + 7) / 8), 0); };
    Bytes tables(1 + 64, 1); // DQT: table 0 of ones
    tables[0] = 0;
    Bytes frame{8,
                static_cast<uint8_t>(height >> 8),
                static_cast<uint8_t>(height),
                static_cast<uint8_t>(width >> 8),
                static_cast<uint8_t>(width),
                kComponents};
    Bytes scan{kComponents};
    for (uint8_t id = 1; id <= kComponents; ++id)
    {
        frame.insert(frame.end(), {id, id == 1 ? lumaSampling : uint8_t{0x11}, 0});
        scan.insert(scan.end(), {id, 0});
    }
    scan.insert(scan.end(), {0, 0, 0}); // DC only, first pass
    Bytes huffman(1 + 16 + 1, 0);       // DC table 0: one code of one bit, for difference category 0
    huffman[1] = 1;

    const uint32_t h = lumaSampling >> 4;
    const uint32_t v = lumaSampling & 0xF;
    const uint64_t mcus =
        uint64_t{(width + kBlock * h - 1) / (kBlock * h)} * ((height + kBlock * v - 1) / (kBlock * v));
    Bytes file = Joined({jpeg::kStartOfImage, segment(jpeg::kMarkerDqt, tables), segment(kSof2, frame),
                         segment(jpeg::kMarkerDht, huffman), segment(jpeg::kMarkerSos, scan),
                         scanData(mcus * (h * v + kComponents - 1))});
    if (acScans)
    {
        Bytes acHuffman(1 + 16 + 1, 0); // AC table 0: one code of one bit, for the end of the block
        acHuffman[0] = kAcTable;
        acHuffman[1] = 1;
        file = Joined({file, segment(jpeg::kMarkerDht, acHuffman)});
        for (uint8_t id = 1; id <= kComponents; ++id)
        {
            // A scan of one component covers its own blocks, without the padding of whole sampling units.
            const uint32_t across = id == 1 ? h : 1;
            const uint32_t down = id == 1 ? v : 1;
            const uint64_t columns = ((uint64_t{width} * across + h - 1) / h + kBlock - 1) / kBlock;
            const uint64_t rows = ((uint64_t{height} * down + v - 1) / v + kBlock - 1) / kBlock;
            const Bytes acScan{1, id, 0, 1, kLastCoefficient, 0};
            file = Joined({file, segment(jpeg::kMarkerSos, acScan), scanData(columns * rows)});
        }
    }
    return Joined({file, jpeg::kEndOfImage});
}

} // namespace test
