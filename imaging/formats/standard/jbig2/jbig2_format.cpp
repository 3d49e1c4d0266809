// JBIG2 files (ITU-T T.88 annex D). The codec's 1 is black and a page's is white, so rows are inverted both ways.
#include "codecs/codec_results.h"
#include "codecs/jbig2/jbig2_codec.h"
#include "foundation/scope_exit.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/jbig2/jbig2_writer.h"
#include "imaging/formats/standard/page_pieces.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/properties/resolution.h"

namespace
{

// The identification, and the flags byte after it.
bool Jbig2_CheckHeader(CStream& stream)
{
    std::array<uint8_t, kJbig2FileId.size() + 1> header;
    return Succeeded(ReadBytesAt(stream, stream.GetPosition(), header)) &&
           std::ranges::equal(ByteSpan(header).first(kJbig2FileId.size()), kJbig2FileId);
}

ProbeVerdict Jbig2_Probe(CStream& stream)
{
    return MatchIf(Jbig2_CheckHeader(stream));
}

ResultCode CopyInverted(const uint8_t* bits, PageInfo& info)
{
    ProgressRecord silent;
    RowProgress progress(silent, info);
    const uint64_t rowBytes = Jbig2RowBytes(info.Width());
    return FillPageInPieces(info, info.Height(), LockFlags::Write, progress,
                            [&](uint32_t y, uint32_t left, MutableByteSpan pixels) {
                                const uint8_t* from = bits + y * rowBytes + PackedBytes(left, 1);
                                std::transform(from, from + pixels.size(), pixels.begin(), std::bit_not<uint8_t>());
                            });
}

class JbigTwoHandle : public CMemObject
{
public:
    ResultCode Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        m_dataPosition = stream.GetPosition();
        if (!Jbig2_CheckHeader(stream))
            return kFormatUnsupportedFile;
        RETURN_IF_FAILED(Jbig2_Load(stream));
        const int32_t count = m_decoder->GetPageCount();
        pageCount = static_cast<uint32_t>(std::max(count, 0));
        return OutOfMemoryUnless(count >= 0);
    }

    ResultCode GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
    {
        RETURN_IF_FAILED(Jbig2_Load(stream));
        Jbig2PageInfo stored;
        if (Failed(m_decoder->GetPageInfo(page, stored)))
            return kFormatInvalidPageNumber;
        DescribeBilevelPage(info, stored.width, stored.height, kBlackEntry, kWhiteEntry);
        info.decoderBytes = uint64_t{Jbig2RowBytes(stored.width)} * stored.height; // the codec's page, held whole
        return OutOfMemoryUnless(PropList_SetAll(info.properties, {{kPropFormat, kJbig2Descriptor.id},
                                                                   {kPropBitsPerPixel, 1},
                                                                   {kPropGray, true},
                                                                   {kPropCompression, FormatCompression::Jbig},
                                                                   {kPropDpiX, DotsPerInch(stored.xResolution)},
                                                                   {kPropDpiY, DotsPerInch(stored.yResolution)}}));
    }

    ResultCode ReadAllPages(CStream& stream, PageInfos infos, std::span<PageOpList>, ProgressRecord&)
    {
        RETURN_IF_FAILED(Jbig2_Load(stream));
        bool anyFilled = false;
        bool anyDamaged = m_partlyParsed;
        for (PageInfo* info : infos)
        {
            const ResultCode result = ReadPage(*info);
            if (Failed(result) && result != kFormatCorruptFile)
                return result;
            anyFilled |= Succeeded(result);
            anyDamaged |= result != kOk;
        }
        return !anyFilled ? kFormatCorruptFile : anyDamaged ? kFormatDamagedImage : kOk;
    }

    ResultCode WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord&)
    {
        return Jbig2_WritePages(stream, infos, rows);
    }

private:
    // The pages before a place that cannot be parsed are kept.
    ResultCode Jbig2_Load(CStream& stream)
    {
        if (m_decoder)
            return kOk;
        RETURN_IF_FAILED(stream.SeekTo(m_dataPosition));
        Owned<CJbig2Codec> decoder = MakeOwned<CJbig2Codec>();
        RETURN_IF_FAILED(OutOfMemoryUnless(decoder != nullptr));
        decoder->OpenDecoder(Jbig2Input::File);

        BufferedInput input(stream);
        ResultCode parsed = kOk;
        for (ByteSpan piece; parsed == kOk && !(piece = input.Take(SIZE_MAX)).empty();)
            parsed = decoder->Write(piece);
        RETURN_IF_FAILED(input.Status());
        if (decoder->EndOfData() != kOk)
            return kFormatCorruptFile;
        m_decoder = std::move(decoder);
        m_partlyParsed = Failed(parsed);
        return kOk;
    }

    // A page that has no bitmap answers kFormatCorruptFile, and one with a part of it the warning. A page whose bitmaps
    // cannot be had in memory answers so, and ends the reading.
    ResultCode ReadPage(PageInfo& info)
    {
        const auto index = static_cast<uint32_t>(info.decodeState);
        Jbig2PageInfo stored;
        if (Failed(m_decoder->GetPageInfo(index, stored)))
            return kFormatCorruptFile;
        if (!HoldsPixels(info, PixelFormat::Mono, stored.width, stored.height))
            return kFormatInvalidArgument;

        const ResultCode decoded = m_decoder->DecodePage(index);
        const ScopeExit release([&] { m_decoder->ReleasePage(index); });
        if (decoded == kCodecOutOfMemory)
            return kFormatOutOfMemory;
        const uint8_t* bits = m_decoder->GetPageBits(index);
        if (!bits)
            return kFormatCorruptFile;
        RETURN_IF_FAILED(CopyInverted(bits, info));
        info.decodeState = kPageDecoded;
        return Failed(decoded) ? kFormatDamagedImage : kOk;
    }

    int64_t m_dataPosition = 0;
    Owned<CJbig2Codec> m_decoder;
    bool m_partlyParsed = false;
};

} // namespace

constinit const FormatCoderTable kJbig2Coder{
    .probe = Jbig2_Probe,
    .create = kCreateSlot<JbigTwoHandle>,
    .release = kReleaseSlot<JbigTwoHandle>,
    .open = kCoderSlot<&JbigTwoHandle::Open>,
    .pageInfo = kCoderSlot<&JbigTwoHandle::GetPageInfo>,
    .readAllPages = kCoderSlot<&JbigTwoHandle::ReadAllPages>,
    .prepareWrite = Jbig2_PrepareWrite,
    .writePage = kCoderSlot<&JbigTwoHandle::WritePages>,
};
