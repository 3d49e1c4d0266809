/*
 * Copies a caller's rows, one directly after another without padding, into a temporary file or
 * into memory, and later compares or reads them by offset. Whether m_stream is set decides where
 * the pixels lie. When the file cannot be made or written, memory takes its place.
 */
#include "driver/job/objects/pixel_store.h"

#include "driver/job/objects/object_table.h"
#include "foundation/scope_exit.h"

namespace
{

constexpr uint32_t kMostBytesInMemory = 65536;
constexpr uint32_t kCompareBlockSize = 8192;
constexpr wchar_t kTempFilePrefix[] = L"dui";

Owned<CTempFileStream> CopyToTempFile(const PixelRows& rows)
{
    auto stream = MakeOwned<CTempFileStream>();
    if (!stream || Failed(stream->CreateTemp(kTempFilePrefix)))
        return nullptr;
    for (uint32_t row = 0; row < rows.count; ++row)
    {
        if (Failed(stream->WriteBytes(rows[row])))
            return nullptr;
    }
    if (Failed(stream->Trim()))
        return nullptr;
    stream->Flush();
    return stream;
}

} // namespace

PixelStore::PixelStore(const CallerBitmap& bitmap)
{
    // Exactly 65536 bytes still stay in memory. A compressed block does so at any size, and
    // SurfaceRecord relies on that to read it in one piece.
    if (bitmap.key.dataLength > kMostBytesInMemory && BitsPerPixel(bitmap.key.format) != 0)
        m_stream = CopyToTempFile(bitmap.rows);
    if (m_stream)
        return;

    uint8_t* target = m_memory.PutZeros(bitmap.key.dataLength);
    for (uint32_t row = 0; row < bitmap.rows.count; ++row)
        target = StoreField(target, bitmap.rows[row]);
}

bool PixelStore::Equals(const PixelRows& rows)
{
    // Runs on each way out, the early one at a mismatch included.
    const ScopeExit releaseView([&] {
        if (m_stream)
            m_stream->Flush();
    });

    ByteBuffer buffer;
    uint32_t offset = 0;
    for (uint32_t row = 0; row < rows.count; ++row)
    {
        for (ByteSpan rest = rows[row]; !rest.empty();)
        {
            // A row of 20000 bytes is compared as 8192, 8192 and 3616.
            const uint32_t count = std::min(static_cast<uint32_t>(rest.size()), kCompareBlockSize);
            // A failed read gives an empty range, which counts as a difference, so the bitmap is
            // stored again and not taken for another.
            if (!SameBytes(Read(offset, count, buffer), rest.first(count)))
                return false;
            offset += count;
            rest = rest.subspan(count);
        }
    }
    return true;
}

ByteSpan PixelStore::Read(uint32_t offset, uint32_t count, ByteBuffer& buffer)
{
    if (!m_stream)
        return m_memory.Bytes().subspan(offset, count);
    if (!buffer.Resize(count) || Failed(m_stream->SeekTo(offset)) || Failed(m_stream->ReadBytes(buffer.Span())))
        return {};
    return buffer.Span();
}
