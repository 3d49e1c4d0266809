/*
 * Gathers gamma, resolution and texts while a PNG or JNG file is read, and later hands them on as
 * properties and a gamma operation. ReadChunk picks a reader by the current chunk's type, and that
 * reader takes data from this chunk alone. A chunk that is too short or oddly formed is passed
 * over with kOk, so failures come from the stream or from memory. CopyTo and AppendGammaOp deliver
 * what has been gathered so far, and so belong after the reading.
 */
#include "imaging/formats/standard/png/ancillary_data.h"

#include "codecs/flate/z_stream.h"
#include "foundation/byte_reader.h"
#include "foundation/text/ascii.h"
#include "foundation/text/conversion.h"

namespace
{

constexpr double kDisplayGamma = 2.2;
constexpr double kGammaUnit = 100000;
// Just below the largest int32_t divided by kGammaUnit, which is 21474.83647.
constexpr double kMaxFileGamma = 21474.83;
constexpr size_t kMaxKeywordLength = 79;
constexpr uint8_t kTextMethodDeflate = 0;

ResultCode AppendText(CStrBufW& slot, ByteSpan bytes)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    const std::string_view text = AsText(bytes).substr(0, AsText(bytes).find('\0'));
    return OutOfMemoryUnless(text.empty() ||
                             Succeeded(StrBufAppendAnsiAsWide(slot, text.data(), static_cast<int32_t>(text.size()))));
}

} // namespace

ResultCode PngAncillaryData::ReadChunk(PngChunkStream& chunks)
{
    switch (chunks.Type())
    {
    case ChunkType::Gama:
        return ReadGama(chunks);
    case ChunkType::Phys:
        return ReadPhys(chunks);
    case ChunkType::Text:
    case ChunkType::Ztxt:
        return ReadText(chunks);
    default:
        return kOk;
    }
}

ResultCode PngAncillaryData::CopyTo(PropList& properties) const
{
    RETURN_IF_FAILED(OutOfMemoryUnless(!HasGamma() || PropList_SetDouble(properties, kPropGamma, m_fileGamma)));
    return CopyTextsTo(properties);
}

ResultCode PngAncillaryData::AppendGammaOp(PageOpList& ops) const
{
    return OutOfMemoryUnless(!HasGamma() || ops.Append(GammaOp(m_fileGamma * kDisplayGamma)));
}

ResultCode PngAncillaryData::ReadGama(PngChunkStream& chunks)
{
    uint8_t data[sizeof(int32_t)];
    if (chunks.Remaining() < sizeof(data))
        return kOk;
    RETURN_IF_FAILED(chunks.ReadData(data));
    // A stored 45455 becomes 0.45455, which AppendGammaOp turns into about 1.0. Zero and negative
    // values leave the gamma as it was.
    if (const int32_t gamma = LoadBe<int32_t>(data); gamma > 0)
        m_fileGamma = std::min(gamma / kGammaUnit, kMaxFileGamma);
    return kOk;
}

ResultCode PngAncillaryData::ReadPhys(PngChunkStream& chunks)
{
    uint8_t data[kPhysSize];
    if (chunks.Remaining() < sizeof(data))
        return kOk;
    RETURN_IF_FAILED(chunks.ReadData(data));
    ByteReader in(data, kFormatCorruptFile);
    // The braces guarantee that x is read before y; function arguments would have no fixed order.
    const Resolution dpi{DotsPerInch(in.Be<uint32_t>()), DotsPerInch(in.Be<uint32_t>())};
    if (in.Byte() == kPhysUnitMetre)
        m_dpi = dpi;
    return kOk;
}

ResultCode PngAncillaryData::ReadText(PngChunkStream& chunks)
{
    ByteBuffer data;
    RETURN_IF_FAILED(chunks.ReadRest(data));
    ByteSpan text = data.Span();
    CStrBufW* slot = ReadKeyword(text);
    // Data that ReadRest left empty also ends here, since no keyword terminator is found in it.
    if (!slot || text.empty())
        return kOk;
    if (chunks.Type() == ChunkType::Ztxt)
        return text.front() == kTextMethodDeflate ? ReadCompressedText(text.subspan(1), *slot) : kOk;
    // Bytes are unsigned here, so accented characters from 0x80 up pass and only a leading control
    // character drops the text.
    return text.front() >= ' ' ? AppendText(*slot, text) : kOk;
}

// Damaged data keeps what came before the damage. The text is converted whole, so that no double-byte character is cut.
ResultCode PngAncillaryData::ReadCompressedText(ByteSpan data, CStrBufW& slot)
{
    CZStream zlib;
    RETURN_IF_FAILED(OutOfMemoryUnless(zlib.InitInflate() == ZResult::Ok));
    zlib.SetInput(data);
    ByteBuffer text;
    uint8_t piece[1024];
    // m_inflatedText counts over all compressed texts of the file, not just this one. It is tested
    // before each piece, so the total can pass the limit by less than one piece.
    for (ZResult result = ZResult::Ok; result == ZResult::Ok && m_inflatedText < kMaxInflatedText;)
    {
        zlib.SetOutput(piece);
        result = zlib.Inflate(ZFlush::Partial);
        const uint32_t produced = sizeof(piece) - zlib.AvailOut();
        // Of the results that end the loop, only OutOfMemory is a failure; the bytes produced by
        // the last call are kept in the other cases.
        RETURN_IF_FAILED(OutOfMemoryUnless(result != ZResult::OutOfMemory && text.AppendRange({piece, produced})));
        m_inflatedText += produced;
    }
    return AppendText(slot, text.Span());
}

// Takes the keyword off the front of the data. Null when it is not terminated in time.
CStrBufW* PngAncillaryData::ReadKeyword(ByteSpan& data)
{
    const size_t length = AsText(data).find('\0');
    // A missing terminator gives npos, which is also greater than the limit.
    if (length > kMaxKeywordLength)
        return nullptr;
    const std::string_view keyword = AsText(data.first(length));
    data = data.subspan(length + 1);
    const TextKeyword* known = std::ranges::find_if(
        kTextKeywords, [&](const TextKeyword& entry) { return EqualsIgnoringCase(entry.keyword, keyword); });
    // For an unknown keyword find_if answers the end of the table, whose index is that of the
    // extra last slot. Chunks with the same keyword share a slot.
    return &m_texts[static_cast<size_t>(known - kTextKeywords)];
}

ResultCode PngAncillaryData::CopyTextsTo(PropList& properties) const
{
    for (size_t i = 0; i < m_texts.size(); ++i)
    {
        const PropKey key = i < std::size(kTextKeywords) ? kTextKeywords[i].key : kPropOtherText;
        if (!m_texts[i].IsEmpty() && !PropList_SetText(properties, key, m_texts[i].Text(), m_texts[i].Length()))
            return kFormatOutOfMemory;
    }
    return kOk;
}
