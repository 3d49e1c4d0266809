/*
 * Writes PNG and JNG chunks, each as length, type, data and CRC, with the numbers in big-endian
 * order. WriteTexts and WritePhys turn page properties into chunks and write nothing for those
 * that are absent. ChunkRunWriter collects data of any size into full chunks, and its user must
 * call Flush at the end, or the last bytes stay unwritten.
 */
#include "imaging/formats/standard/png/chunk_writer.h"

#include "foundation/byte_writer.h"
#include "foundation/checked.h"
#include "foundation/text/conversion.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

ResultCode WriteTextChunk(CStream& stream, std::string_view keyword, const CStrBufW& text)
{
    const CStrBufA ansi = StrBufWideToAnsi(text);
    // WriteTexts passes only texts that are not empty, so an empty result means that the
    // conversion failed.
    RETURN_IF_FAILED(OutOfMemoryUnless(!ansi.IsEmpty()));
    ByteBuffer data;
    ByteWriter out(data, kFormatOutOfMemory);
    out.Bytes(AsBytes(keyword));
    out.Byte(0);
    out.Bytes(AsBytes(ansi.View()));
    RETURN_IF_FAILED(out.Status());
    return WriteChunk(stream, ChunkType::Text, data.Span());
}

} // namespace

ResultCode WriteChunk(CStream& stream, ChunkType type, ByteSpan data)
{
    const uint32_t header[] = {ByteSwap(static_cast<uint32_t>(data.size())), ByteSwap(ToUnderlying(type))};
    // The CRC covers type and data but not the length. header[1] is already swapped, so its bytes
    // are those that go into the file.
    const uint32_t crc = ByteSwap(UpdateChunkCrc(UpdateChunkCrc(0, BytesOf(header[1])), data));
    RETURN_IF_FAILED(stream.WriteBytes(BytesOf(header)));
    if (!data.empty())
        RETURN_IF_FAILED(stream.WriteBytes(data));
    return stream.WriteBytes(BytesOf(crc)).Code();
}

ResultCode WriteTexts(CStream& stream, const PropList& properties)
{
    for (const auto& [keyword, key] : kTextKeywords)
    {
        if (const CStrBufW* text = PropList_GetText(properties, key); text && !text->IsEmpty())
            RETURN_IF_FAILED(WriteTextChunk(stream, keyword, *text));
    }
    return kOk;
}

ResultCode WritePhys(CStream& stream, const PropList& properties)
{
    const std::optional<Resolution> dpi = ResolutionParam(properties);
    if (!dpi)
        return kOk;
    std::array<uint8_t, kPhysSize> data;
    StoreBe<uint32_t>(data.data(), ClampToUInt32(PixelsPerMetre(dpi->x)));
    StoreBe<uint32_t>(data.data() + sizeof(uint32_t), ClampToUInt32(PixelsPerMetre(dpi->y)));
    // The ninth byte, after two values of four bytes each.
    data.back() = kPhysUnitMetre;
    return WriteChunk(stream, ChunkType::Phys, data);
}

ResultCode ChunkRunWriter::Write(ByteSpan data)
{
    while (!data.empty())
    {
        // Never more than the room left: 40000 bytes given to an empty writer make one chunk of
        // 32768 and leave 7232 pending.
        const size_t count = std::min<size_t>(data.size(), kChunkBufferSize - m_pending.Count());
        RETURN_IF_FAILED(OutOfMemoryUnless(m_pending.AppendRange(data.first(count))));
        data = data.subspan(count);
        if (m_pending.Count() == kChunkBufferSize)
            RETURN_IF_FAILED(Flush());
    }
    return kOk;
}

ResultCode ChunkRunWriter::Flush()
{
    // With nothing pending no chunk is written, so a run that ends exactly on a full chunk gets no
    // empty one after it.
    const ResultCode result = m_pending.IsEmpty() ? kOk : WriteChunk(m_stream, m_type, m_pending.Span());
    // Cleared after a failed write too, so those bytes are not tried again.
    m_pending.Clear();
    return result;
}
