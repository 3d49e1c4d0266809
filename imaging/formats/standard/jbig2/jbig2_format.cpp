// JBIG2 files (ITU-T T.88 annex D). The codec's 1 is black and a page's is white, so rows are inverted both ways.
#include "codecs/codec_results.h"
#include "codecs/jbig2/jbig2_codec.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/jbig2/jbig2_writer.h"
#include "imaging/formats/standard/page_rows.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/pixels/rows.h"
#include "imaging/properties/resolution.h"

namespace
{

// The identification, and the flags byte after it.
bool Jbig2_CheckHeader(CStream& stream)
{
    // The flags byte is read along with the identification, but only the identification is
    // compared.
    std::array<uint8_t, kJbig2FileId.size() + 1> header;
    return Succeeded(ReadBytesAt(stream, stream.GetPosition(), header)) &&
           std::ranges::equal(ByteSpan(header).first(kJbig2FileId.size()), kJbig2FileId);
}

ProbeVerdict Jbig2_Probe(CStream& stream)
{
    // The probe and Open share this check, so a stream that one refuses the other refuses as well.
    return MatchIf(Jbig2_CheckHeader(stream));
}

// Stores the codec's rows in a page as they come, inverted: a band of the page's window at a time, and a row wider
// than the window a piece of columns at a time.
class PageRowWriter final : public Jbig2RowSink
{
public:
    // A row wider than a piece makes the band a single row, because the lock must then travel
    // across each row before it goes down. Otherwise a band has as many rows as the frame allows,
    // and at least one.
    explicit PageRowWriter(CFrameBuffer& frame)
        : m_frame(frame), m_pieceColumns(RowPieceColumns(frame)),
          m_bandRows(m_pieceColumns < frame.Width() ? 1 : std::max(frame.MaxRows(), 1U)),
          m_lock(frame, LockFlags::Write, m_pieceColumns, m_bandRows)
    {
    }

    // The rows lie stride bytes apart. A failure to store one is kept in m_result as well as
    // returned, so that Finish can tell it from a failure of the codec's own.
    ResultCode TakeRows(uint32_t top, uint32_t count, const uint8_t* rows, uint32_t stride) override
    {
        for (uint32_t y = top; y < top + count; ++y, rows += stride)
        {
            m_result = StoreRow(y, rows);
            RETURN_IF_FAILED(m_result);
        }
        // This is the end of the latest run, not a sum: runs of 100 rows at 0 and of 50 rows at
        // 100 leave 150, which HasEveryRow compares with the frame's height. It relies on runs
        // that come from the top down.
        m_rowsTaken = top + count;
        return kOk;
    }

    // Answers the first failure to store a row.
    ResultCode Finish()
    {
        // The last band is unlocked even after a failure, and the earlier failure takes precedence
        // over that of unlocking.
        const ResultCode unlocked = m_lock.Unlock();
        return Failed(m_result) ? m_result : unlocked;
    }

    bool HasEveryRow() const { return m_rowsTaken == m_frame.Height(); }

private:
    ResultCode StoreRow(uint32_t y, const uint8_t* row)
    {
        const uint32_t width = m_frame.Width();
        for (uint32_t left = 0, columns = 0; left < width; left += columns)
        {
            columns = std::min(m_pieceColumns, width - left);
            // Pieces need a move each. Whole rows need one only when y leaves the band: with bands
            // of 64 rows in a page of 150, the lock moves at rows 0, 64 and 128, and the last band
            // ends at 150. As m_bandEnd starts at 0, row 0 always locks.
            if (columns < width || y >= m_bandEnd)
            {
                m_bandTop = y;
                m_bandEnd = y + std::min(m_bandRows, m_frame.Height() - y);
                RETURN_IF_FAILED(
                    m_lock.MoveTo({static_cast<int32_t>(left), static_cast<int32_t>(y),
                                   static_cast<int32_t>(left + columns), static_cast<int32_t>(m_bandEnd)}));
            }
            // A piece has to start on a byte boundary for this: with pieces of 4096 columns, the
            // second starts 512 bytes into the row.
            const uint8_t* from = row + PackedBytes(left, 1);
            // Whole bytes are inverted, so the unused bits at the end of a row's last byte change
            // too.
            std::transform(from, from + PackedBytes(columns, 1), m_lock.Row(y - m_bandTop), std::bit_not<uint8_t>());
        }
        return kOk;
    }

    CFrameBuffer& m_frame;
    // Declared before m_bandRows and m_lock, whose initialisers read it; members are initialised
    // in the order of their declaration.
    uint32_t m_pieceColumns;
    uint32_t m_bandRows;
    MovingLock m_lock;
    uint32_t m_bandTop = 0;
    uint32_t m_bandEnd = 0; // the rows of the band that is locked
    uint32_t m_rowsTaken = 0;
    ResultCode m_result = kOk;
};

class JbigTwoHandle : public CMemObject
{
public:
    ResultCode Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        // Kept because Jbig2_Load, which may run in a later call, seeks back to it, wherever the
        // stream stands by then.
        m_dataPosition = stream.GetPosition();
        if (!Jbig2_CheckHeader(stream))
            return kFormatUnsupportedFile;
        RETURN_IF_FAILED(Jbig2_Load(stream));
        // A negative count is taken for a lack of memory. The caller then sees 0 pages together
        // with the failure.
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
        info.decoderBytes = m_decoder->GetPageBytesHeld(page);
        return OutOfMemoryUnless(PropList_SetAll(info.properties, {{kPropFormat, kJbig2Descriptor.id},
                                                                   {kPropBitsPerPixel, 1},
                                                                   {kPropGray, true},
                                                                   {kPropCompression, FormatCompression::Jbig},
                                                                   {kPropDpiX, DotsPerInch(stored.xResolution)},
                                                                   {kPropDpiY, DotsPerInch(stored.yResolution)}}));
    }

    ResultCode ReadAllPages(CStream& stream, PageInfos infos, std::span<PageOpList>, ProgressRecord&)
    {
        // Does nothing when Open has already parsed the file.
        RETURN_IF_FAILED(Jbig2_Load(stream));
        bool anyFilled = false;
        // A file that was parsed only in part is reported as damaged even when each page asked for
        // decodes whole.
        bool anyDamaged = m_partlyParsed;
        for (PageInfo* info : infos)
        {
            const ResultCode result = ReadPage(*info);
            // A corrupt page does not keep the others from being read, but another failure, such
            // as a lack of memory, ends the loop. Of three pages with one corrupt, two are filled
            // and the answer is the warning; with none filled it is a corrupt file.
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
        // The decoder is stored in m_decoder only once loading has succeeded, so a failed load
        // starts afresh from m_dataPosition at the next call.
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
        // The loop also ends on an empty piece, so the input's status is asked before the data is
        // judged: a failed read must not pass for the end of the file.
        RETURN_IF_FAILED(input.Status());
        if (decoder->EndOfData() != kOk)
            return kFormatCorruptFile;
        m_decoder = std::move(decoder);
        // A parse failure is only remembered here, whereas a failure of EndOfData has already
        // refused the file.
        m_partlyParsed = Failed(parsed);
        return kOk;
    }

    // A page whose rows do not come answers kFormatCorruptFile, and one of which only a part decodes the warning. A
    // page whose bitmaps cannot be had in memory answers so, and ends the reading.
    ResultCode ReadPage(PageInfo& info)
    {
        // On entry decodeState holds the page's index in the file. It is overwritten with
        // kPageDecoded below, once all rows are stored.
        const auto index = static_cast<uint32_t>(info.decodeState);
        Jbig2PageInfo stored;
        if (Failed(m_decoder->GetPageInfo(index, stored)))
            return kFormatCorruptFile;
        // The writer stores rows at the codec's coordinates, so the frame must match the stored
        // size.
        if (!HoldsPixels(info, PixelFormat::Mono, stored.width, stored.height))
            return kFormatInvalidArgument;

        PageRowWriter writer(*info.frame);
        const ResultCode decoded = m_decoder->DecodePage(index, writer);
        // Asked before the decoder's result is looked at, so that a row that could not be stored
        // is not reported as damage in the file.
        RETURN_IF_FAILED(writer.Finish());
        if (decoded == kCodecOutOfMemory)
            return kFormatOutOfMemory;
        // A decoder failure alone does not make the page corrupt: if all rows came, the page is
        // kept and the warning answered.
        if (!writer.HasEveryRow())
            return kFormatCorruptFile;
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
