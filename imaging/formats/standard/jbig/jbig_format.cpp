// JBIG files (ITU-T T.82): one page at full resolution, grey when there are several bit planes.
#include "foundation/byte_reader.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/jbig/jbig_decoder.h"
#include "imaging/formats/standard/jbig/jbig_line_decoder.h"
#include "imaging/formats/standard/plain_rows.h"

namespace
{

constexpr uint32_t kHeightGivenLater = UINT32_MAX;
constexpr uint8_t kReservedOrderBits = 0xF0;
constexpr uint8_t kReservedOptionBits = 0x80;
constexpr uint8_t kOrderHighToLow = 0x08;
constexpr uint8_t kOrderSequential = 0x04;
constexpr uint8_t kOrderInterleaved = 0x02;
constexpr uint8_t kOrderPlanesInside = 0x01; // SMID
constexpr uint8_t kPrivatePrediction = 0x03; // DPPRIV, DPLAST
constexpr uint8_t kLargestOffsetX = 127;
constexpr uint8_t kLargestSupportedOffsetX = 32;

// What a decoder may hold: the whole-picture decoder holds all planes in memory, and a few bytes of data can make it
// work through them all.
constexpr uint64_t kMostDecoderBytes = 128 << 20;

// The BIH of T.82 6.2.2.
struct JbigHeader
{
    uint8_t lowestLayer = 0;  // DL
    uint8_t highestLayer = 0; // D
    uint8_t planes = 0;
    uint8_t fill = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stripeRows = 0; // L0: in the lowest layer
    uint8_t maxOffsetX = 0;
    uint8_t maxOffsetY = 0;
    uint8_t order = 0;
    uint8_t options = 0;
    std::array<uint8_t, kJbigHeaderBytes> stored{}; // as the file holds it

    PixelFormat Format() const { return planes == 1 ? PixelFormat::Mono : PixelFormat::Gray; }

    bool IsStriped() const
    {
        return DivideRoundingUp<uint64_t>(height, uint64_t{1} << std::min<uint32_t>(highestLayer, 32)) > stripeRows;
    }

    // What the whole-picture decoder holds: each plane whole, and beside it a plane of the layer below at half the
    // size, which it makes also when there is no layer below.
    uint64_t WholePictureBytes() const
    {
        const uint64_t full = CheckedProduct<uint64_t>(PackedBytes(width, 1), height).value_or(UINT64_MAX);
        const uint64_t lower = PackedBytes(DivideRoundingUp(width, 2U), 1) * DivideRoundingUp<uint64_t>(height, 2);
        return CheckedProduct<uint64_t>(CheckedSum<uint64_t>(full, lower).value_or(UINT64_MAX), planes)
            .value_or(UINT64_MAX);
    }

    // One plane of one layer, which is all that T.85 codes: the order of planes and layers then means nothing, but
    // for the two orders that T.82 leaves undefined and the whole-picture decoder refuses; and the lowest layer has
    // no deterministic prediction, whose private table would follow the header.
    bool FitsLineDecoder() const
    {
        const uint8_t loops = order & (kOrderSequential | kOrderInterleaved | kOrderPlanesInside);
        const bool definedOrder =
            loops != kOrderPlanesInside && loops != (kOrderSequential | kOrderInterleaved | kOrderPlanesInside);
        return highestLayer == 0 && planes == 1 && maxOffsetY == 0 && definedOrder &&
               (options & kPrivatePrediction) == 0;
    }

    // The line decoder wherever its few lines take less than the whole picture, which for a picture of a line or two
    // they do not.
    bool DecodesLines() const { return FitsLineDecoder() && JbigLineBytes(width, options) < WholePictureBytes(); }

    uint64_t DecoderBytes() const { return DecodesLines() ? JbigLineBytes(width, options) : WholePictureBytes(); }

    bool FitsMemory() const { return DecoderBytes() <= kMostDecoderBytes; }
};

// Possible stands for a valid header that the decoder does not support.
ProbeVerdict Judge(const JbigHeader& header)
{
    if (header.lowestLayer != 0 || header.planes == 0 || header.fill != 0 || (header.order & kReservedOrderBits) ||
        (header.options & kReservedOptionBits))
        return ProbeVerdict::NoMatch;
    if (header.height == kHeightGivenLater)
        return ProbeVerdict::Possible;
    if (header.width == 0 || header.height == 0 || header.stripeRows == 0 || header.maxOffsetX > kLargestOffsetX)
        return ProbeVerdict::NoMatch;
    const bool unusualOrder = header.highestLayer != 0 && (header.order & (kOrderHighToLow | kOrderSequential));
    const bool supported = header.maxOffsetX <= kLargestSupportedOffsetX && header.maxOffsetY == 0 && !unusualOrder;
    return supported ? ProbeVerdict::Match : ProbeVerdict::Possible;
}

ProbeVerdict Jbig_CheckHeader(CStream& stream, int64_t position, JbigHeader& header)
{
    std::array<uint8_t, kJbigHeaderBytes> bytes;
    if (Failed(ReadBytesAt(stream, position, bytes)))
        return ProbeVerdict::NoMatch;
    ByteReader in(bytes, kFormatCorruptFile);
    header = {in.Byte(),         in.Byte(), in.Byte(), in.Byte(), in.Be<uint32_t>(), in.Be<uint32_t>(),
              in.Be<uint32_t>(), in.Byte(), in.Byte(), in.Byte(), in.Byte(),         bytes};
    return Judge(header);
}

ProbeVerdict Jbig_Probe(CStream& stream)
{
    JbigHeader header;
    return Jbig_CheckHeader(stream, stream.GetPosition(), header);
}

class JbigHandle : public CMemObject
{
public:
    ResultCode Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        m_dataPosition = stream.GetPosition();
        RETURN_IF_FAILED(ReadHeader(stream));
        pageCount = 1;
        return kOk;
    }

    ResultCode GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
    {
        if (page != 0)
            return kFormatInvalidPageNumber;
        RETURN_IF_FAILED(ReadHeader(stream));
        const bool bilevel = m_header.planes == 1;
        if (bilevel)
            DescribeBilevelPage(info, m_header.width, m_header.height, kWhiteEntry, kBlackEntry);
        else
            DescribePage(info, m_header.width, m_header.height, PixelFormat::Gray);
        info.decoderBytes = m_header.DecoderBytes();
        info.header.biClrUsed = 1u << std::min<uint32_t>(m_header.planes, info.header.biBitCount);
        return OutOfMemoryUnless(
            PropList_SetAll(info.properties, {{kPropFormat, kJbigDescriptor.id},
                                              {kPropImageType, bilevel ? ImageType::BlackWhite : ImageType::Gray8},
                                              {kPropCompression, FormatCompression::Jbig},
                                              {kPropBitsPerPixel, m_header.planes},
                                              {kPropLayers, m_header.highestLayer + 1},
                                              {kPropStriped, m_header.IsStriped()}}));
    }

    ResultCode ReadPage(uint32_t page, CStream& stream, PageInfo& info, PageOpList&, ProgressRecord& record)
    {
        if (page != 0)
            return kFormatInvalidPageNumber;
        RETURN_IF_FAILED(ReadHeader(stream));
        if (!HoldsPixels(info, m_header.Format()))
            return kFormatInvalidArgument;
        if (!m_header.FitsMemory())
            return kFormatOutOfMemory;
        RowProgress progress(record, stream.GetSize() + info.Height(), RowsPerReport(info.Width(), info.Height()));
        if (m_header.DecodesLines())
        {
            const ResultCode result = DecodeLines(stream, info, progress);
            if (result != kFormatUnsupportedFile)
                return result;
            if (m_header.WholePictureBytes() > kMostDecoderBytes)
                return kFormatOutOfMemory;
        }
        RETURN_IF_FAILED(stream.SeekTo(m_dataPosition));
        JbigDecoder decoder;
        RETURN_IF_FAILED(decoder.Decode(stream, progress));
        return decoder.CopyTo(info, progress);
    }

private:
    // The line decoder refuses a few things that T.82 allows and the whole-picture decoder reads, such as several
    // ATMOVE markers in one stripe: that answers kFormatUnsupportedFile, with the page blank again for the other.
    ResultCode DecodeLines(CStream& stream, PageInfo& info, RowProgress& progress) const
    {
        RETURN_IF_FAILED(stream.SeekTo(m_dataPosition + static_cast<int64_t>(kJbigHeaderBytes)));
        uint32_t rowsStored = 0;
        const ResultCode result = DecodeJbigLines(stream, m_header.stored, info, progress, rowsStored);
        if (result == kFormatUnsupportedFile)
            RETURN_IF_FAILED(info.frame->ClearRows(0, rowsStored));
        return result;
    }

    ResultCode ReadHeader(CStream& stream)
    {
        const bool valid = Jbig_CheckHeader(stream, m_dataPosition, m_header) == ProbeVerdict::Match;
        return valid ? kOk : kFormatUnsupportedFile;
    }

    JbigHeader m_header;
    int64_t m_dataPosition = 0;
};

} // namespace

constinit const FormatCoderTable kJbigCoder{
    .probe = Jbig_Probe,
    .create = kCreateSlot<JbigHandle>,
    .release = kReleaseSlot<JbigHandle>,
    .open = kCoderSlot<&JbigHandle::Open>,
    .pageInfo = kCoderSlot<&JbigHandle::GetPageInfo>,
    .readPage = kCoderSlot<&JbigHandle::ReadPage>,
};
