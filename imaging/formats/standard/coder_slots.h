// The parts from which a standard format puts its coder table together:
//
//     constinit const FormatCoderTable kPngCoder{.probe = Png_Probe, .create = kCreateSlot<PngCodec>,
//                                                .open = kCoderSlot<&PngCodec::OpenHeader>, ...};
#pragma once

#include "imaging/formats/standard/results.h"
#include "imaging/registry/module_support.h"

template <typename Coder>
inline constexpr auto kCreateSlot = &CreateCoder<Coder, kFormatOutOfMemory>;

template <typename Coder>
inline constexpr auto kReleaseSlot = &ReleaseCoder<Coder, kFormatInvalidArgument>;

// Checks the handle, and calls the coder's member function with the other arguments.
template <auto Member>
inline constexpr auto kCoderSlot = &CoderSlot<Member, kFormatInvalidArgument>::Call;

// The open slot of a format of one page that has nothing to read before the page's information.
template <typename Coder>
ResultCode OpenSinglePage(CoderHandle handle, CStream&, uint32_t& pageCount)
{
    pageCount = CoderOf<Coder>(handle) ? 1 : 0;
    return pageCount != 0 ? kOk : kFormatInvalidArgument;
}

// The prepareWrite slot of a format of one page. `result` is that page's entry of the results.
template <ResultCode (*Prepare)(PageInfo& info, PageOpList& options, ResultCode& result)>
ResultCode PrepareFirstPage(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results)
{
    RETURN_IF_FAILED(PrepareSinglePage(infos, results, kFormatInvalidPageNumber));
    if (!infos.front() || options.empty() || results.empty())
        return kFormatInvalidArgument;
    return Prepare(*infos.front(), options.front(), results.front());
}

// The writePage slot of a format of one page. `rows` is empty when the caller gives no row source.
template <typename Coder,
          ResultCode (*Write)(CStream& stream, PageInfo& info, const RowSource& rows, ProgressRecord& progress)>
ResultCode WriteFirstPage(CoderHandle handle, CStream& stream, PageInfos infos, std::span<const RowSource> rows,
                          ProgressRecord& progress)
{
    if (!CoderOf<Coder>(handle) || infos.empty() || !infos.front())
        return kFormatInvalidArgument;
    if (infos.front()->header.biWidth <= 0 || infos.front()->header.biHeight <= 0)
        return kFormatInvalidArgument;
    return Write(stream, *infos.front(), rows.empty() ? RowSource{} : rows.front(), progress);
}

constexpr ProbeVerdict MatchIf(bool matches)
{
    return matches ? ProbeVerdict::Match : ProbeVerdict::NoMatch;
}

// Starts a page's header afresh, without a resolution.
inline void DescribePage(PageInfo& info, uint32_t width, uint32_t height, PixelFormat format)
{
    info.header = {.biXPelsPerMeter = 0, .biYPelsPerMeter = 0};
    info.SetSize(width, height);
    info.SetFormat(format);
    info.SetGrayRampIfGray();
}

// The format of pixels that need no palette.
constexpr PixelFormat DirectFormat(bool colour, bool alpha)
{
    if (colour)
        return alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
    return alpha ? PixelFormat::GrayAlpha : PixelFormat::Gray;
}
