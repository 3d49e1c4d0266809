// Wireless bitmaps of type 0: one bit a pixel, 1 for white, not compressed.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

// Sizes are stored in groups of bits, the highest first.
constexpr uint32_t kGroupBits = 7;
constexpr uint8_t kGroupMask = 0x7F;
constexpr uint8_t kMoreGroups = 0x80;
// Five groups of 7 bits cover a whole uint32_t, and the highest of them carries only its top 4
// bits.
constexpr uint32_t kHighestGroupShift = 28;

struct WbmpHeader
{
    uint32_t width = 0;
    uint32_t height = 0;
};

// False too for a value beyond 31 bits.
bool Wbmp_ReadUintVar(BufferedInput& input, uint32_t& value)
{
    // The limit is 2^24 - 1, so one more shift by 7 stays within 31 bits. The bytes 0x81 0x20 give
    // 1, then 1 << 7 | 0x20 = 160, where the clear top bit ends the number.
    for (value = 0; value <= INT32_MAX >> kGroupBits;)
    {
        const int32_t byte = input.Byte();
        if (byte == BufferedInput::kEnd)
            return false;
        value = value << kGroupBits | (byte & kGroupMask);
        if ((byte & kMoreGroups) == 0)
            return true;
    }
    return false;
}

void Wbmp_WriteUintVar(BufferedOutput& output, uint32_t value)
{
    for (uint32_t shift = kHighestGroupShift; shift != 0; shift -= kGroupBits)
    {
        // Tests the bits of this group and of those above it, so leading zero groups are left out
        // but inner ones are kept: 16384 becomes 0x81 0x80 0x00. The cast drops the bits of higher
        // groups, which have been written by then.
        if (value >> shift != 0)
            output.Byte(static_cast<uint8_t>(value >> shift | kMoreGroups));
    }
    output.Byte(value & kGroupMask);
}

ProbeVerdict Wbmp_ReadHeader(BufferedInput& input, WbmpHeader& header)
{
    const int32_t type = input.Byte();
    const int32_t fixedHeader = input.Byte();
    if (type != 0 || fixedHeader != 0 || !Wbmp_ReadUintVar(input, header.width) ||
        !Wbmp_ReadUintVar(input, header.height))
        return ProbeVerdict::NoMatch;
    // A zero side makes the probe answer Possible, but Open takes nothing less than Match and so
    // refuses the file.
    return header.width != 0 && header.height != 0 ? ProbeVerdict::Match : ProbeVerdict::Possible;
}

ProbeVerdict Wbmp_Probe(CStream& stream)
{
    BufferedInput input(stream);
    WbmpHeader header;
    return Wbmp_ReadHeader(input, header);
}

// Open must succeed before the other two methods are called, since both rely on the header it
// stores, and ReadPage on the data position too.
class WbmpHandle : public CMemObject
{
public:
    ResultCode Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        BufferedInput input(stream);
        if (Wbmp_ReadHeader(input, m_header) != ProbeVerdict::Match)
            return kFormatInvalidFile;
        // ReadPage puts a new buffer on the stream, so it needs this position to find the first
        // row again.
        m_dataPosition = input.Position();
        pageCount = 1;
        return kOk;
    }

    ResultCode GetPageInfo(uint32_t page, CStream&, PageInfo& info)
    {
        if (page != 0)
            return kFormatInvalidPageNumber;
        // The entries are given in the order of the bit values: 0 is black and 1 is white.
        DescribeBilevelPage(info, m_header.width, m_header.height, kBlackEntry, kWhiteEntry);
        return OutOfMemoryUnless(PropList_SetAll(
            info.properties,
            {{kPropFormat, kWbmpDescriptor.id}, {kPropBitsPerPixel, 1}, {kPropImageType, ImageType::BlackWhite}}));
    }

    ResultCode ReadPage(uint32_t, CStream& stream, PageInfo& info, PageOpList&, ProgressRecord& record)
    {
        // The page must have the format and size that GetPageInfo described, or the stored rows
        // would not fit it.
        if (!HoldsPixels(info, PixelFormat::Mono, m_header.width, m_header.height))
            return kFormatInvalidArgument;
        RETURN_IF_FAILED(stream.SeekTo(m_dataPosition));
        BufferedInput input(stream);
        RowProgress progress(record, info);
        return ReadStoredRows(info, input, kOk, progress);
    }

private:
    WbmpHeader m_header;
    int64_t m_dataPosition = 0;
};

ResultCode Wbmp_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode&)
{
    if (PropList_GetImageType(info.properties) != ImageType::BlackWhite)
        return kFormatInternalError;
    RETURN_IF_FAILED(AppendDitherOption(info, options));
    return TargetBlackAndWhite(info, options);
}

ResultCode Wbmp_WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& record)
{
    if (!CanFetchRows(rows, info, PixelFormat::Mono))
        return kFormatInvalidArgument;
    BufferedOutput output(stream);
    // Two zero bytes: the type and the fixed header that Wbmp_ReadHeader checks for.
    output.Le<uint16_t>(0);
    Wbmp_WriteUintVar(output, info.Width());
    Wbmp_WriteUintVar(output, info.Height());
    RowProgress progress(record, info);
    RETURN_IF_FAILED(WriteRows(rows, info, info.Height(), output, progress, [&](ByteSpan row) { output.Bytes(row); }));
    // Bytes may still wait in the buffer, so the page is complete only once this succeeds.
    return output.Flush();
}

} // namespace

constinit const FormatCoderTable kWbmpCoder{
    .probe = Wbmp_Probe,
    .create = kCreateSlot<WbmpHandle>,
    .release = kReleaseSlot<WbmpHandle>,
    .open = kCoderSlot<&WbmpHandle::Open>,
    .pageInfo = kCoderSlot<&WbmpHandle::GetPageInfo>,
    .readPage = kCoderSlot<&WbmpHandle::ReadPage>,
    .prepareWrite = PrepareFirstPage<Wbmp_PrepareWrite>,
    .writePage = WriteFirstPage<WbmpHandle, Wbmp_WritePage>,
};
