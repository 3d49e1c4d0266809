// Small TIFF files built field by field, for tests that need a file of a shape that no writer makes.
#pragma once

#include "tests/support/files.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace test
{

// Appends the value's bytes, lowest first.
template <std::unsigned_integral T>
inline void PutLe(Bytes& bytes, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

// A little-endian TIFF of 8-bit samples in one strip a plane, which follow the directory and the values that do not
// fit in their entries.
class TiffFile
{
public:
    static constexpr uint16_t kGrey = 1; // PhotometricInterpretation: black is zero
    static constexpr uint16_t kRgb = 2;
    static constexpr uint16_t kPalette = 3;

    TiffFile(uint32_t width, uint32_t height, uint16_t samples) : m_samples(samples)
    {
        constexpr uint16_t kBitsPerSample = 8;
        Long(256, width);  // ImageWidth
        Long(257, height); // ImageLength
        BitsPerSample(kBitsPerSample);
        Short(259, 1); // Compression: none
        Short(262, samples == 1 ? kGrey : kRgb);
        Short(277, samples); // SamplesPerPixel
        Long(278, height);   // RowsPerStrip: one strip
    }

    TiffFile& Orientation(uint16_t value)
    {
        Short(274, value);
        return *this;
    }

    TiffFile& Compression(uint16_t value)
    {
        Short(259, value);
        return *this;
    }

    TiffFile& BitsPerSample(uint16_t bits)
    {
        Shorts(258, std::vector<uint16_t>(m_samples, bits));
        return *this;
    }

    TiffFile& Photometric(uint16_t value)
    {
        Short(262, value);
        return *this;
    }

    TiffFile& Predictor(uint16_t value)
    {
        Short(317, value);
        return *this;
    }

    // Red, green and blue values of 16 bits, one table after the other.
    TiffFile& ColourMap(std::vector<uint16_t> values)
    {
        Shorts(320, std::move(values));
        return *this;
    }

    // The strip becomes a tile of `columns`, which may reach beyond the picture.
    TiffFile& TileWidth(uint32_t columns)
    {
        Long(322, columns);
        return *this;
    }

    // Each sample in a plane of its own, whose strips With then takes one after the other.
    TiffFile& Planar()
    {
        Short(284, 2);
        return *this;
    }

    // The strip holds `data`, and its byte count claims `declared` bytes, or just those.
    Bytes With(ByteSpan data, std::optional<uint32_t> declared = std::nullopt) const
    {
        return WithStrips({Bytes(data.begin(), data.end())}, declared);
    }

    // The strips follow each other; the byte count of each claims `declared` bytes, or just its own.
    Bytes WithStrips(const std::vector<Bytes>& strips, std::optional<uint32_t> declared = std::nullopt) const
    {
        constexpr uint32_t kDirectory = 8;
        constexpr uint32_t kEntryBytes = 12;
        constexpr uint32_t kInEntry = 4;
        std::vector<Entry> entries = m_entries;
        std::vector<uint32_t> counts;
        for (const Bytes& strip : strips)
            counts.push_back(declared.value_or(static_cast<uint32_t>(strip.size())));
        entries.push_back({273, kLong, std::vector<uint32_t>(strips.size())}); // StripOffsets, set below
        entries.push_back({279, kLong, counts});
        std::ranges::sort(entries, {}, &Entry::tag);

        const auto directoryBytes = static_cast<uint32_t>(sizeof(uint16_t) + entries.size() * kEntryBytes + kInEntry);
        uint32_t outside = kDirectory + directoryBytes;
        for (const Entry& entry : entries)
            outside += entry.ByteCount() > kInEntry ? entry.ByteCount() : 0;
        std::vector<uint32_t> offsets;
        for (const Bytes& strip : strips)
        {
            offsets.push_back(outside);
            outside += static_cast<uint32_t>(strip.size());
        }
        std::ranges::find(entries, uint16_t{273}, &Entry::tag)->values = offsets;

        Bytes file = {'I', 'I', 42, 0};
        PutLe(file, kDirectory);
        PutLe(file, static_cast<uint16_t>(entries.size()));
        Bytes values;
        for (const Entry& entry : entries)
        {
            PutLe(file, entry.tag);
            PutLe(file, entry.type);
            PutLe(file, static_cast<uint32_t>(entry.values.size()));
            Bytes& target = entry.ByteCount() > kInEntry ? values : file;
            if (&target == &values)
                PutLe(file, static_cast<uint32_t>(kDirectory + directoryBytes + values.size()));
            for (const uint32_t value : entry.values)
            {
                if (entry.type == kShort)
                    PutLe(target, static_cast<uint16_t>(value));
                else
                    PutLe(target, value);
            }
            if (&target == &file)
                file.resize(file.size() + kInEntry - entry.ByteCount());
        }
        PutLe(file, uint32_t{0}); // no next directory
        file.insert(file.end(), values.begin(), values.end());
        REQUIRE(file.size() == offsets.front());
        for (const Bytes& strip : strips)
            file.insert(file.end(), strip.begin(), strip.end());
        return file;
    }

private:
    static constexpr uint16_t kShort = 3;
    static constexpr uint16_t kLong = 4;

    struct Entry
    {
        uint16_t tag;
        uint16_t type;
        std::vector<uint32_t> values;

        uint32_t ByteCount() const
        {
            return static_cast<uint32_t>(values.size() * (type == kShort ? sizeof(uint16_t) : sizeof(uint32_t)));
        }
    };

    void Short(uint16_t tag, uint16_t value) { Shorts(tag, {value}); }
    void Shorts(uint16_t tag, const std::vector<uint16_t>& values)
    {
        std::erase_if(m_entries, [tag](const Entry& entry) { return entry.tag == tag; });
        m_entries.push_back({tag, kShort, std::vector<uint32_t>(values.begin(), values.end())});
    }
    void Long(uint16_t tag, uint32_t value) { m_entries.push_back({tag, kLong, {value}}); }

    uint16_t m_samples;
    std::vector<Entry> m_entries;
};

} // namespace test
