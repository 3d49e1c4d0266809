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

// A little-endian TIFF of one strip, which follows the directory and the values that do not fit in their entries.
class TiffFile
{
public:
    static constexpr uint16_t kGrey = 1; // PhotometricInterpretation: black is zero
    static constexpr uint16_t kRgb = 2;

    TiffFile(uint32_t width, uint32_t height, uint16_t samples) : m_samples(samples)
    {
        constexpr uint16_t kBitsPerSample = 8;
        Long(256, width);  // ImageWidth
        Long(257, height); // ImageLength
        Shorts(258, std::vector<uint16_t>(samples, kBitsPerSample));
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

    // The strip holds `data`, and its byte count claims `declared` bytes, or just those.
    Bytes With(ByteSpan data, std::optional<uint32_t> declared = std::nullopt) const
    {
        constexpr uint16_t kLong = 4;
        constexpr uint32_t kDirectory = 8;
        constexpr uint32_t kEntryBytes = 12;
        constexpr uint32_t kInEntry = 4;
        std::vector<Entry> entries = m_entries;
        entries.push_back({273, kLong, {}, 0}); // StripOffsets, set below
        entries.push_back({279, kLong, {}, declared.value_or(static_cast<uint32_t>(data.size()))});
        std::ranges::sort(entries, {}, &Entry::tag);

        const auto directoryBytes = static_cast<uint32_t>(sizeof(uint16_t) + entries.size() * kEntryBytes + kInEntry);
        uint32_t outside = kDirectory + directoryBytes;
        for (const Entry& entry : entries)
            outside += entry.shorts.size() * sizeof(uint16_t) > kInEntry ? entry.shorts.size() * sizeof(uint16_t) : 0;
        const uint32_t stripOffset = outside;

        Bytes file = {'I', 'I', 42, 0};
        PutLe(file, kDirectory);
        PutLe(file, static_cast<uint16_t>(entries.size()));
        Bytes values;
        for (const Entry& entry : entries)
        {
            PutLe(file, entry.tag);
            PutLe(file, entry.type);
            const bool many = !entry.shorts.empty();
            PutLe(file, many ? static_cast<uint32_t>(entry.shorts.size()) : uint32_t{1});
            if (entry.tag == 273)
                PutLe(file, stripOffset);
            else if (many && entry.shorts.size() * sizeof(uint16_t) > kInEntry)
            {
                PutLe(file, static_cast<uint32_t>(kDirectory + directoryBytes + values.size()));
                for (const uint16_t value : entry.shorts)
                    PutLe(values, value);
            }
            else if (many)
            {
                for (const uint16_t value : entry.shorts)
                    PutLe(file, value);
                file.resize(file.size() + kInEntry - entry.shorts.size() * sizeof(uint16_t));
            }
            else
                PutLe(file, entry.value);
        }
        PutLe(file, uint32_t{0}); // no next directory
        file.insert(file.end(), values.begin(), values.end());
        REQUIRE(file.size() == stripOffset);
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }

private:
    struct Entry
    {
        uint16_t tag;
        uint16_t type;
        std::vector<uint16_t> shorts; // for several values
        uint32_t value;
    };

    void Short(uint16_t tag, uint16_t value) { Shorts(tag, {value}); }
    void Shorts(uint16_t tag, std::vector<uint16_t> values)
    {
        constexpr uint16_t kShort = 3;
        std::erase_if(m_entries, [tag](const Entry& entry) { return entry.tag == tag; });
        if (values.size() == 1)
            m_entries.push_back({tag, kShort, {}, values[0]});
        else
            m_entries.push_back({tag, kShort, std::move(values), 0});
    }
    void Long(uint16_t tag, uint32_t value)
    {
        constexpr uint16_t kLong = 4;
        m_entries.push_back({tag, kLong, {}, value});
    }

    uint16_t m_samples;
    std::vector<Entry> m_entries;
};

} // namespace test
