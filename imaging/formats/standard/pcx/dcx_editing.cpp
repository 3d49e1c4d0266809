/*
 * Builds a multi-page file as a table of offsets with PCX images behind it, and changes such a
 * file in place. The edits first read and check the table, change a copy of it in memory, and
 * write it back once the images lie where it says. Inserting appends the new images and then
 * shifts the old ones up for the longer table, deleting closes the gaps, and moving pages touches
 * the table alone. Entries are absolute positions, so a shift of the images must be matched in
 * them.
 */
#include "imaging/formats/standard/pcx/dcx_editing.h"

#include "foundation/scope_exit.h"
#include "imaging/formats/page_run.h"
#include "imaging/formats/standard/pcx/pcx_header.h"
#include "imaging/formats/standard/pcx/pcx_writer.h"
#include "imaging/formats/standard/plain_rows.h"

namespace
{

// For an image that would start beyond what a 32-bit entry can express.
constexpr ResultCode kFileTooLarge = MakeResult(Severity::Error, Facility::FormatBase, NumberOf(kIoTooLargeRequest));
constexpr uint32_t kLargestCopyBuffer = 256 << 10;
constexpr uint32_t kSmallestCopyBuffer = 4 << 10;

using Offsets = CArray<uint32_t>;

// The same offsets in two orders. The first gives the page order, which need not be the order in
// the file; the second tells where an image ends.
struct OffsetTable
{
    Offsets byPage;
    Offsets ascending; // an image reaches to the next of these, or to the end of the file
};

// Unsigned arguments carry signed values here: 0xFFFFFFFF is -1, and so counts as negative.
constexpr bool IsNegative(uint32_t value)
{
    return static_cast<int32_t>(value) < 0;
}

// Refuses a table with which an edit would destroy images.
ResultCode Dcx_ReadOffsetTable(CStream& stream, OffsetTable& table)
{
    RETURN_IF_FAILED(stream.SeekTo(0));
    BufferedInput input(stream);
    uint32_t value = 0;
    RETURN_IF_FAILED(input.ReadAll(MutableBytesOf(value), kIoTooLargeRequest));
    if (value != kDcxMagic)
        return kFormatInvalidFile;
    for (;;)
    {
        RETURN_IF_FAILED(input.ReadAll(MutableBytesOf(value), kFormatCorruptFile));
        if (value == 0)
            break;
        RETURN_IF_FAILED(OutOfMemoryUnless(table.byPage.Append(value) && table.ascending.Append(value)));
    }

    Offsets& sorted = table.ascending;
    std::ranges::sort(sorted);
    // The first image must not begin inside the table, which for 3 pages ends at 4 * (3 + 2) = 20.
    // The last must begin before the end of the file, and no two pages may share an image, since
    // Compact moves each one separately.
    const bool sound =
        sorted.IsEmpty() || (sorted[0] >= DcxTableEnd(sorted.Count()) && sorted.Last() < stream.GetSize() &&
                             std::ranges::adjacent_find(sorted) == sorted.end());
    return sound ? kOk : kFormatCorruptFile;
}

ResultCode WriteOffsetTable(CStream& stream, std::span<const uint32_t> offsets)
{
    RETURN_IF_FAILED(stream.SeekTo(0));
    BufferedOutput output(stream);
    output.Le<uint32_t>(kDcxMagic);
    for (const uint32_t offset : offsets)
        output.Le<uint32_t>(offset);
    output.Le<uint32_t>(0);
    return output.Flush();
}

// Turns the caller's numbers into a run inside the file. Of 10 pages, first = -1 with count = 3
// gives 7 to 9, and first = 8 with count = 5 is cut to 2 pages. Asking for the last 12 of 10 gives
// a start of -2 and is refused; the 64-bit sum keeps that from wrapping.
ResultCode ResolveRun(int32_t first, uint32_t count, uint32_t pageCount, PageRun& run)
{
    const int64_t start = first < 0 ? int64_t{pageCount} - count : first;
    if (start < 0 || start >= pageCount)
        return kFormatInvalidPageNumber;
    run.first = static_cast<uint32_t>(start);
    run.count = std::min(count, pageCount - run.first);
    return kOk;
}

// Writes a page at the end of the file, and takes away what it has written when it fails.
ResultCode AppendImage(CStream& stream, const PageInfo& info, const RowSource& rows, RowProgress& progress,
                       uint32_t& offset)
{
    const int64_t end = stream.GetSize();
    if (end > UINT32_MAX)
        return kFileTooLarge;
    // The size was taken before writing, so it is both the image's offset and the length to go
    // back to. The result of the cut is dropped in favour of the error that caused it.
    const ResultCode written = Pcx_WriteImage(stream, end, info, rows, progress);
    if (Failed(written))
        static_cast<void>(stream.SetSize(end));
    else
        offset = static_cast<uint32_t>(end);
    return written;
}

// Moves bytes within a stream, through a buffer that is as large as memory allows.
class BlockMover
{
public:
    explicit BlockMover(CStream& stream) : m_stream(stream) {}

    // Halves the size from 256 KB down to 4 KB until one fits. It must succeed before the other
    // methods are used, as they divide by the buffer's size or advance by it.
    ResultCode Allocate()
    {
        for (uint32_t size = kLargestCopyBuffer; size >= kSmallestCopyBuffer; size /= 2)
        {
            if (m_buffer.Resize(size))
                return kOk;
        }
        return kFormatOutOfMemory;
    }

    // The number of reports that Move will make for this length: 600 KB through a 256 KB buffer is
    // 3.
    int64_t BlockCount(int64_t length) const { return DivideRoundingUp(length, m_buffer.Count()); }

    // The two ranges may overlap. A move that stopped half-way would ruin the file, so it cannot be cancelled.
    ResultCode Move(int64_t from, int64_t to, int64_t length, RowProgress* progress = nullptr)
    {
        for (int64_t done = 0; done < length;)
        {
            const auto size = static_cast<uint32_t>(std::min<int64_t>(length - done, m_buffer.Count()));
            // Moving up starts with the last block, moving down with the first, so that no source
            // bytes are overwritten before they are read. For 600 KB moved up by 256 KB blocks,
            // the offsets are 344 KB, 88 KB and 0.
            const int64_t offset = to > from ? length - done - size : done;
            const MutableByteSpan block = m_buffer.Span().first(size);
            RETURN_IF_FAILED(ReadBytesAt(m_stream, from + offset, block));
            RETURN_IF_FAILED(m_stream.SeekTo(to + offset));
            RETURN_IF_FAILED(m_stream.WriteBytes(block));
            done += size;
            if (progress)
                progress->Report();
        }
        return kOk;
    }

private:
    CStream& m_stream;
    ByteBuffer m_buffer;
};

// Closes the images that `kept` names up behind their table, and changes its entries to their new places.
ResultCode Compact(CStream& stream, const Offsets& allAscending, Offsets& kept)
{
    BlockMover mover(stream);
    RETURN_IF_FAILED(mover.Allocate());
    // Pointers into `kept` let the images be handled in file order while the entries stay in page
    // order. The array must not be resized while they are in use.
    CPtrArray<uint32_t> inFileOrder;
    for (uint32_t& offset : kept)
        RETURN_IF_FAILED(OutOfMemoryUnless(inFileOrder.Append(&offset)));
    std::ranges::sort(inFileOrder, {}, [](const uint32_t* offset) { return *offset; });

    // Going through the file in order, an image's new place is never behind its old one, so a move
    // cannot overwrite a kept image that is still to come. With images at 20, 100 and 250 in a
    // file of 400 bytes, dropping the second moves 80 bytes to 16 and 150 bytes to 96, and leaves
    // 246 bytes.
    int64_t position = DcxTableEnd(kept.Count());
    for (uint32_t* offset : inFileOrder)
    {
        // The search runs over the old table with the dropped images still in it. Searching `kept`
        // would make an image reach across its deleted neighbour.
        const uint32_t* next = std::ranges::upper_bound(allAscending, *offset);
        const int64_t length = (next == allAscending.end() ? stream.GetSize() : *next) - *offset;
        RETURN_IF_FAILED(mover.Move(*offset, position, length));
        *offset = static_cast<uint32_t>(position);
        position += length;
    }
    RETURN_IF_FAILED(WriteOffsetTable(stream, kept.Span()));
    // The cut comes last, because the length of the last image is taken from the file's size.
    return stream.SetSize(position).Code();
}

} // namespace

ResultCode Dcx_WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& record)
{
    RETURN_IF_FAILED(CheckPagesToWrite(infos, rows));
    Offsets unwritten;
    RETURN_IF_FAILED(OutOfMemoryUnless(unwritten.Resize(infos.size())));
    RETURN_IF_FAILED(stream.SeekTo(0));
    RETURN_IF_FAILED(stream.SetSize(0));
    // Writing the table at its full length first puts the end of the file behind it, which is
    // where the first image goes: at byte 16 for two pages.
    RETURN_IF_FAILED(WriteOffsetTable(stream, unwritten.Span()));

    RowProgress progress(record, TotalRows(infos, kPcxLargestHeight), 1);
    for (uint32_t i = 0; i < infos.size(); ++i)
    {
        uint32_t offset = 0;
        RETURN_IF_FAILED(AppendImage(stream, *infos[i], rows[i], progress, offset));
        // An entry is filled in only after its image is complete, so it never points at a
        // half-written one.
        RETURN_IF_FAILED(stream.SeekTo(DcxEntryPosition(i)));
        RETURN_IF_FAILED(stream.WriteBytes(BytesOf(offset)));
    }
    return kOk;
}

ResultCode Dcx_InsertPages(CoderHandle, uint32_t index, CStream& stream, PageInfos infos,
                           std::span<const RowSource> rows, ProgressRecord& record)
{
    RETURN_IF_FAILED(CheckPagesToWrite(infos, rows));
    OffsetTable table;
    RETURN_IF_FAILED(Dcx_ReadOffsetTable(stream, table));
    Offsets& offsets = table.byPage;
    if (IsNegative(index))
        index = offsets.Count();
    if (index > offsets.Count())
        return kFormatInvalidPageNumber;

    const auto added = static_cast<uint32_t>(infos.size());
    const uint32_t growth = added * sizeof(uint32_t);
    const int64_t oldStart = DcxTableEnd(offsets.Count());
    const int64_t oldEnd = stream.GetSize();
    // An entry that wraps past 32 bits here does no harm: the file's extended end is then beyond
    // the limit too, and the first append refuses it before the old images or the table change.
    for (uint32_t& offset : offsets)
        offset += growth;
    RETURN_IF_FAILED(OutOfMemoryUnless(offsets.InsertAt(index, 0, added)));
    BlockMover mover(stream);
    // The buffer is obtained before the file is touched, so running out of memory leaves nothing
    // to undo.
    RETURN_IF_FAILED(mover.Allocate());

    RowProgress progress(record, mover.BlockCount(oldEnd - oldStart) + TotalRows(infos, kPcxLargestHeight), 1);
    ScopeExit takeBack([&] { static_cast<void>(stream.SetSize(oldEnd)); });
    // Leaves a gap as long as the table's growth, which the old images will fill. Adding 1 page to
    // a file of 2 pages and 1000 bytes puts the new image at 1004, then moves bytes 16 to 1000 up
    // to 20.
    RETURN_IF_FAILED(stream.SetSize(oldEnd + growth));
    for (uint32_t i = 0; i < added; ++i)
        RETURN_IF_FAILED(AppendImage(stream, *infos[i], rows[i], progress, offsets[index + i]));
    // From here on the old images are being moved into the gap, so cutting the file back would
    // lose their end.
    takeBack.Dismiss();

    RETURN_IF_FAILED(mover.Move(oldStart, oldStart + growth, oldEnd - oldStart, &progress));
    return WriteOffsetTable(stream, offsets.Span());
}

ResultCode Dcx_DeletePages(CoderHandle, int32_t first, uint32_t count, CStream& stream, ProgressRecord&)
{
    if (count == 0 || (first < 0 && IsNegative(count)))
        return kFormatInvalidArgument;
    OffsetTable table;
    RETURN_IF_FAILED(Dcx_ReadOffsetTable(stream, table));
    const uint32_t pageCount = table.byPage.Count();
    PageRun run;
    RETURN_IF_FAILED(ResolveRun(first, count, pageCount, run));
    // Deleting every page is refused, so a file keeps at least one.
    if (run.count == pageCount)
        return kFormatInvalidArgument;
    // Only the page order loses the entries; the ascending list must stay whole for Compact.
    table.byPage.RemoveAt(run.first, run.count);
    RETURN_IF_FAILED(Compact(stream, table.ascending, table.byPage));
    return ResultCode{pageCount};
}

// Rotates the table entries and leaves the images where they are. The target is a gap between
// pages, counted before the move: taking pages 1 and 2 of A B C D E F to target 5 gives A D E B C
// F.
ResultCode Dcx_MovePages(CoderHandle, int32_t first, uint32_t count, uint32_t target, CStream& stream, ProgressRecord&)
{
    if (count == 0 || (first < 0 && (IsNegative(count) || IsNegative(target))))
        return kFormatInvalidArgument;
    OffsetTable table;
    RETURN_IF_FAILED(Dcx_ReadOffsetTable(stream, table));
    const uint32_t pageCount = table.byPage.Count();
    PageRun run;
    RETURN_IF_FAILED(ResolveRun(first, count, pageCount, run));
    if (IsNegative(target))
        target = pageCount;
    if (target > pageCount)
        return kFormatInvalidPageNumber;
    // A target at either edge of the run or inside it changes nothing, so the file is not written.
    if (target >= run.first && target <= run.End())
        return ResultCode{pageCount};

    uint32_t* entries = table.byPage.Data();
    if (target < run.first)
        std::rotate(entries + target, entries + run.first, entries + run.End());
    else
        std::rotate(entries + run.first, entries + run.End(), entries + target);
    RETURN_IF_FAILED(WriteOffsetTable(stream, table.byPage.Span()));
    return ResultCode{pageCount};
}
