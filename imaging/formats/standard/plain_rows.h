// What the formats share that store a page row after row, behind a header of a few fields.
#pragma once

#include "imaging/formats/buffered_input.h"
#include "imaging/formats/buffered_output.h"
#include "imaging/formats/standard/coder_slots.h"
#include "imaging/formats/standard/page_rows.h"

// A probe that cannot read answers the stream's code.
constexpr ProbeVerdict UnreadableVerdict(ResultCode failure)
{
    return ProbeVerdict{ToUInt32(failure)};
}

constexpr ResultCode FailureOf(ProbeVerdict verdict)
{
    const ResultCode code{static_cast<uint32_t>(verdict)};
    return Failed(code) ? code : kOk;
}

inline ResultCode ReadBytesAt(CStream& stream, int64_t position, MutableByteSpan bytes)
{
    return stream.ReadAt(bytes.data(), static_cast<uint32_t>(bytes.size()), SeekOrigin::Begin, position).Code();
}

// The step that Progress_BeginRows chooses, for a report whose total is not one page's height.
inline uint32_t RowsPerReport(uint32_t width, uint32_t rows)
{
    ProgressRecord silent;
    Progress_BeginRows(silent, rows, width, rows);
    return silent.step;
}

inline void DescribeBilevelPage(PageInfo& info, uint32_t width, uint32_t height, RgbQuad zero, RgbQuad one)
{
    DescribePage(info, width, height, PixelFormat::Mono);
    info.palette[0] = zero;
    info.palette[1] = one;
}

// `fill(MutableByteSpan row)` gets each row zeroed, and answers false when the input has run out. The rows so far then
// stay, and the answer is `truncated`, unless the stream has failed.
template <typename Fill>
ResultCode ReadRows(PageInfo& info, const BufferedInput& input, ResultCode truncated, RowProgress& progress, Fill fill)
{
    const ResultCode result = ForEachRow(info, LockFlags::Write, progress, [&](MutableByteSpan row) {
        std::ranges::fill(row, 0);
        return fill(row) ? kOk : kFormatDamagedImage;
    });
    RETURN_IF_FAILED(input.Status());
    return result == kFormatDamagedImage ? truncated : result;
}

// As ReadRows, for a format whose rows can be read a piece of columns at a time: `fill(const LockedPiece& piece)` gets
// each piece zeroed, so that a row wider than the page's window never takes more memory than the window.
template <typename Fill>
ResultCode ReadRowPieces(PageInfo& info, const BufferedInput& input, ResultCode truncated, RowProgress& progress,
                         Fill fill)
{
    const ResultCode result = ForEachRowPiece(info, LockFlags::Write, progress, [&](const LockedPiece& piece) {
        std::ranges::fill(piece.bytes, 0);
        return fill(piece) ? kOk : kFormatDamagedImage;
    });
    RETURN_IF_FAILED(input.Status());
    return result == kFormatDamagedImage ? truncated : result;
}

// For rows that the file stores as the page does.
inline ResultCode ReadStoredRows(PageInfo& info, BufferedInput& input, ResultCode truncated, RowProgress& progress)
{
    return ReadRowPieces(info, input, truncated, progress,
                         [&](const LockedPiece& piece) { return input.Read(piece.bytes) == piece.bytes.size(); });
}

// Hands the first `height` rows of a page to `put(ByteSpan row)`, which writes to `output`.
template <typename Put>
ResultCode WriteRows(const RowSource& rows, const PageInfo& info, uint32_t height, const BufferedOutput& output,
                     RowProgress& progress, Put put)
{
    ByteBuffer row;
    for (uint32_t y = 0; y < height; ++y)
    {
        RETURN_IF_FAILED(FetchRow(rows, info, info.format, row));
        put(ByteSpan(row.Span()));
        RETURN_IF_FAILED(output.Status());
        RETURN_IF_FAILED(progress.Step());
    }
    return kOk;
}

// What the write slots of a format of several pages ask of their arguments.
inline ResultCode CheckPagesToWrite(PageInfos infos, std::span<const RowSource> rows)
{
    if (infos.empty())
        return kFormatInvalidPageNumber;
    const auto hasPixels = [](const PageInfo* info) { return info && !HasNoPixels(info->Bounds()); };
    return rows.size() >= infos.size() && std::ranges::all_of(infos, hasPixels) ? kOk : kFormatInvalidArgument;
}

// The rows of all pages, for a format that cuts a page off at `maxHeight`.
inline uint64_t TotalRows(PageInfos infos, uint32_t maxHeight)
{
    uint64_t total = 0;
    for (const PageInfo* info : infos)
        total += std::min(info->Height(), maxHeight);
    return total;
}
