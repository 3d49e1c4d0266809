// Edits of PNG files that our writer made, for tests that need a shape or a chunk that it does not write.
#pragma once

#include "imaging/formats/standard/png/chunks.h"
#include "tests/support/files.h"

#include <string_view>

namespace test
{

// Where the fields of "IHDR" start, counted from its data.
enum class PngHeaderField : size_t
{
    Width = 0,
    Height = 4,
    ColourType = 9,
};

namespace png_file
{

// After the signature and the chunk's length.
constexpr size_t kHeaderType = 12;
constexpr size_t kHeaderData = kHeaderType + 4;
constexpr size_t kHeaderBytes = 13;

inline void StoreBe(Bytes& bytes, size_t at, uint32_t value, size_t size = sizeof(uint32_t))
{
    for (size_t i = 0; i < size; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> 8 * (size - 1 - i));
}

} // namespace png_file

// The header then declares `value`, and its CRC holds.
inline void SetPngHeaderField(Bytes& file, PngHeaderField field, uint32_t value)
{
    using namespace png_file;
    const size_t size = field == PngHeaderField::ColourType ? 1 : sizeof(uint32_t);
    StoreBe(file, kHeaderData + static_cast<size_t>(field), value, size);
    StoreBe(file, kHeaderData + kHeaderBytes, UpdateChunkCrc(0, ByteSpan(&file[kHeaderType], 4 + kHeaderBytes)));
}

// Just before the image data.
inline void InsertPngChunk(Bytes& file, std::string_view type, ByteSpan data)
{
    using namespace png_file;
    Bytes chunk(sizeof(uint32_t));
    StoreBe(chunk, 0, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    chunk.resize(chunk.size() + sizeof(uint32_t));
    StoreBe(chunk, chunk.size() - sizeof(uint32_t), UpdateChunkCrc(0, ByteSpan(&chunk[4], type.size() + data.size())));
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const auto imageData = static_cast<ptrdiff_t>(text.find("IDAT") - sizeof(uint32_t));
    file.insert(file.begin() + imageData, chunk.begin(), chunk.end());
}

} // namespace test
