// The reader of PBM, PGM and PPM files, and their coder tables.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/pnm/pnm_writer.h"

namespace
{

// The 8-bit level of each sample value.
class LevelTable
{
public:
    // Needs a maximum of at least 1, which the header reader ensures, as it is the divisor. There
    // is one entry more than the maximum, so that the maximum itself is an index.
    ResultCode Build(uint32_t maxValue)
    {
        RETURN_IF_FAILED(OutOfMemoryUnless(m_levels.Resize(maxValue + 1)));
        // A maximum of the form 2^n - 1 above 255 keeps the top 8 bits: with 1023 the shift is 2,
        // and 512 becomes 128. Others are scaled and truncated: with 15, 7 becomes 119; with 1000,
        // 500 becomes 127.
        const bool keepsHighBits = maxValue > UINT8_MAX && std::has_single_bit(maxValue + 1);
        for (uint32_t value = 0; value <= maxValue; ++value)
        {
            const uint32_t level =
                keepsHighBits ? value >> (std::bit_width(maxValue) - 8) : value * UINT8_MAX / maxValue;
            m_levels[value] = static_cast<uint8_t>(level);
        }
        return kOk;
    }

    uint8_t operator[](int64_t value) const
    {
        // Samples may lie outside the declared range, as text can hold a minus sign and a byte can
        // exceed a maximum of 100; they take the nearest end of the table.
        return m_levels[static_cast<size_t>(std::clamp<int64_t>(value, 0, m_levels.Count() - 1))];
    }

private:
    ByteBuffer m_levels;
};

ResultCode ReadTextBits(PageInfo& info, BufferedInput& input, RowProgress& progress)
{
    return ReadRowPieces(info, input, kFormatDamagedImage, progress, [&](const LockedPiece& piece) {
        for (uint32_t x = 0; x < piece.columns; ++x)
        {
            // The digit goes into the page as it is, since a 1 means black both in the file and in
            // the page's palette.
            const std::optional<bool> bit = Pnm_ReadBit(input);
            if (!bit)
                return false;
            PutBit(piece.bytes.data(), x, *bit);
        }
        return true;
    });
}

// What is no number ends its row only.
ResultCode ReadTextSamples(PageInfo& info, BufferedInput& input, const LevelTable& levels, RowProgress& progress)
{
    return ReadRowPieces(info, input, kFormatDamagedImage, progress, [&](const LockedPiece& piece) {
        for (uint8_t& sample : piece.bytes)
        {
            const std::optional<int64_t> value = Pnm_ReadNumber(input);
            // The scan has already consumed the offending byte, so the next attempt starts behind
            // it and can't get stuck. False is kept for the end of the data; the samples not
            // reached are left as they were.
            if (!value)
                return input.Peek() != BufferedInput::kEnd;
            sample = levels[*value];
        }
        return true;
    });
}

// `Sample` is the stored width of a sample, one byte or two with the high byte first; the page
// gets one byte for each either way.
template <typename Sample>
ResultCode ReadBinarySamples(PageInfo& info, BufferedInput& input, const LevelTable& levels, RowProgress& progress)
{
    // A piece's samples, which are all that is held at once.
    const uint64_t pieceBytes = PackedBytes(RowPieceColumns(*info.frame), info.frame->BitsPerPixel());
    ByteBuffer stored;
    RETURN_IF_FAILED(OutOfMemoryUnless(stored.Resize(pieceBytes * sizeof(Sample))));
    return ReadRowPieces(info, input, kFormatDamagedImage, progress, [&](const LockedPiece& piece) {
        const MutableByteSpan samples = stored.Span().first(piece.bytes.size() * sizeof(Sample));
        // Half a sample at the end of the data is dropped: 5 bytes of 16-bit samples count as 2.
        // Those that did arrive are converted before the short count is reported.
        const size_t count = input.Read(samples) / sizeof(Sample);
        for (size_t i = 0; i < count; ++i)
            piece.bytes[i] = levels[LoadBe<Sample>(&samples[i * sizeof(Sample)])];
        return count == piece.bytes.size();
    });
}

// Carries the parsed header and the position of the pixels from Open to the later calls; the
// buffered input itself lives only as long as a call.
class PnmHandle : public CMemObject
{
public:
    ResultCode Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        BufferedInput input(stream);
        RETURN_IF_FAILED(Pnm_ReadHeader(input, m_header));
        // Taken from the buffered input, as the stream itself may already have been read further
        // ahead.
        m_dataPosition = input.Position();
        pageCount = 1;
        return kOk;
    }

    ResultCode GetPageInfo(uint32_t page, CStream&, PageInfo& info)
    {
        if (page != 0)
            return kFormatInvalidPageNumber;
        // PBM stores black as 1, so the white entry comes first in the palette and the bits need
        // no inversion.
        const PnmKind kind = m_header.kind;
        if (kind == PnmKind::Pbm)
            DescribeBilevelPage(info, m_header.width, m_header.height, kWhiteEntry, kBlackEntry);
        else
            DescribePage(info, m_header.width, m_header.height, PixelFormatOf(kind));
        if (kind == PnmKind::Pgm)
            info.header.biClrUsed = std::min(m_header.maxValue + 1, kPaletteSize);

        // In the order of PnmKind, whose value is the index below.
        const uint32_t ids[] = {kPbmDescriptor.id, kPgmDescriptor.id, kPpmDescriptor.id};
        return OutOfMemoryUnless(
            PropList_SetAll(info.properties, {{kPropFormat, ids[ToUnderlying(kind)]},
                                              {kPropBitsPerPixel, info.header.biBitCount},
                                              {kPropCompression, m_header.binary}}) &&
            (kind == PnmKind::Pbm || PropList_Set(info.properties, kPropMaxValue, m_header.maxValue)));
    }

    ResultCode ReadPage(uint32_t, CStream& stream, PageInfo& info, PageOpList& ops, ProgressRecord& record)
    {
        // The page description comes back from the caller, so it must still match the header
        // before rows of the header's size are written into it.
        if (!HoldsPixels(info, PixelFormatOf(m_header.kind), m_header.width, m_header.height))
            return kFormatInvalidArgument;
        RETURN_IF_FAILED(stream.SeekTo(m_dataPosition));
        BufferedInput input(stream);
        RowProgress progress(record, info);
        const ResultCode read = ReadPixels(info, input, progress);
        RETURN_IF_FAILED(read);
        // PPM stores red first and the page blue first; the rows are read as stored and the swap
        // is left to the page operations. A damaged image is no failure, so what was read of it
        // gets the swap too, and its code is still returned.
        RETURN_IF_FAILED(OutOfMemoryUnless(m_header.kind != PnmKind::Ppm || ops.Append({PageOpCode::SwapBlueRed})));
        return read;
    }

private:
    ResultCode ReadPixels(PageInfo& info, BufferedInput& input, RowProgress& progress) const
    {
        // Packed bits, and bytes with a maximum of 255, already are what the page holds, so they
        // need no table. A binary PGM with a maximum of 15 goes on to the table below.
        if (m_header.binary && (m_header.kind == PnmKind::Pbm || m_header.maxValue == UINT8_MAX))
            return ReadStoredRows(info, input, kFormatDamagedImage, progress);
        if (m_header.kind == PnmKind::Pbm)
            return ReadTextBits(info, input, progress);

        LevelTable levels;
        RETURN_IF_FAILED(levels.Build(m_header.maxValue));
        if (!m_header.binary)
            return ReadTextSamples(info, input, levels, progress);
        // The format gives a sample two bytes as soon as the maximum passes 255.
        return m_header.maxValue > UINT8_MAX ? ReadBinarySamples<uint16_t>(info, input, levels, progress)
                                             : ReadBinarySamples<uint8_t>(info, input, levels, progress);
    }

    PnmHeader m_header;
    int64_t m_dataPosition = 0;
};

// Ties a kind to the slots at compile time, because the slots take no kind as an argument.
template <PnmKind Kind>
struct PnmSlots
{
    static ProbeVerdict Probe(CStream& stream)
    {
        BufferedInput input(stream);
        PnmHeader header;
        // The whole header has to parse, so a good signature with a zero width is no match. Text
        // and binary files of a kind both match, "P1" as well as "P4" for PBM.
        return MatchIf(Succeeded(Pnm_ReadHeader(input, header)) && header.kind == Kind);
    }

    static ResultCode PrepareWrite(PageInfo& info, PageOpList& options, ResultCode&)
    {
        return Pnm_PrepareWrite(Kind, info, options);
    }

    static ResultCode WritePage(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& progress)
    {
        return Pnm_WritePage(Kind, stream, info, rows, progress);
    }
};

// The three tables share one handle class, which learns the kind from the file's header; they
// differ only in how they probe and write.
template <PnmKind Kind>
constexpr FormatCoderTable kPnmCoder{
    .probe = PnmSlots<Kind>::Probe,
    .create = kCreateSlot<PnmHandle>,
    .release = kReleaseSlot<PnmHandle>,
    .open = kCoderSlot<&PnmHandle::Open>,
    .pageInfo = kCoderSlot<&PnmHandle::GetPageInfo>,
    .readPage = kCoderSlot<&PnmHandle::ReadPage>,
    .prepareWrite = PrepareFirstPage<PnmSlots<Kind>::PrepareWrite>,
    .writePage = WriteFirstPage<PnmHandle, PnmSlots<Kind>::WritePage>,
};

} // namespace

constinit const FormatCoderTable kPbmCoder = kPnmCoder<PnmKind::Pbm>;
constinit const FormatCoderTable kPgmCoder = kPnmCoder<PnmKind::Pgm>;
constinit const FormatCoderTable kPpmCoder = kPnmCoder<PnmKind::Ppm>;
