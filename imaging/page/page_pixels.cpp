// The operations that work on a page's pixels where they are, and the operation lists of decoders.
#include "imaging/page/image_page.h"
#include "imaging/page/staged_report.h"
#include "imaging/pixels/blit.h"
#include "imaging/pixels/channels.h"
#include "imaging/pixels/fill.h"
#include "imaging/pixels/tone.h"
#include "imaging/rotate/flip.h"

namespace
{

// Runs what a selector has answered.
template <typename Routine, typename... Args>
ResultCode RunSelected(Routine routine, Args&&... args)
{
    return routine ? routine(args...) : kImgInvalidPageFormat;
}

ResultCode Flip(PageInfo& info, bool vertical, ProgressRecord& progress)
{
    PixelFormat needed;
    const FlipRoutine flip = SelectFlipRoutine(info.format, needed, vertical);
    return flip ? flip(*info.frame, progress) : kImgInvalidPageFormat;
}

ResultCode ApplyOp(CImagePage& page, const PageOp& op, ProgressRecord& progress)
{
    PageInfo& info = page.info;
    PixelFormat needed;
    const ToneSettings tone{.gamma = op.gamma};
    switch (op.code)
    {
    case PageOpCode::Invert:
        return RunSelected(SelectInvertRoutine(info.format, needed), info, progress);
    case PageOpCode::Mirror:
    case PageOpCode::FlipRows:
        return Flip(info, op.code == PageOpCode::FlipRows, progress);
    case PageOpCode::Rotate180:
        return Page_RotateRight(page, RightAngle::By180, progress);
    case PageOpCode::Rotate270:
        return Page_RotateRight(page, RightAngle::By270, progress);
    case PageOpCode::Rotate90:
        return Page_RotateRight(page, RightAngle::By90, progress);
    case PageOpCode::Gamma:
        return RunSelected(SelectToneRoutine(info.format, needed), info, nullptr, ChannelTones{tone, tone, tone},
                           progress);
    default:
        return IsChannelOrder(op.code) ? Page_SwapChannels(page, op.code, progress) : kOk;
    }
}

ResultCode CheckHasPixels(const CImagePage& page)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    return page.info.frame ? kOk : kImgInvalidPageFormat;
}

} // namespace

ResultCode Page_ApplyOps(CImagePage& page, const PageOpList& ops, StagedProgress& progress)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    StagedProgress_Begin(progress, ops.Count(), StagedReport::kUnitsPerStage);
    for (uint32_t i = 0; i < ops.Count(); ++i)
    {
        RETURN_IF_FAILED(ApplyOp(page, ops[i], progress.inner));
        StagedProgress_SetStage(progress, i + 1);
    }
    return kOk;
}

ResultCode Page_SwapChannels(CImagePage& page, PageOpCode order, ProgressRecord& progress)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    if (!IsChannelOrder(order))
        return kImgInvalidArgument;
    RETURN_IF_FAILED(ReorderPageChannels(page.info, order, progress));
    page.changes |= PageChanges::Pixels;
    return kOk;
}

ResultCode Page_BlitInner(CImagePage& destination, const Rect* rect, const CImagePage& source, int32_t sourceX,
                          int32_t sourceY, PixelOpFlags flags)
{
    RETURN_IF_FAILED(Page_CheckReady(&destination));
    RETURN_IF_FAILED(Page_CheckReady(&source));
    if (!rect)
        return kImgInvalidArgument;
    PixelFormat needed;
    return RunSelected(SelectBlitRoutine(destination.info.format, needed, source.info.format, needed), destination.info,
                       source.info, rect, sourceX, sourceY, flags, destination.progress);
}

ResultCode Page_FillChannelInner(CImagePage& page, Channel channel, const Rect* rect, uint8_t value)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    PixelFormat needed;
    return RunSelected(SelectFillChannelRoutine(page.info.format, needed, channel), page.info, channel, rect, value,
                       page.progress);
}

ResultCode Page_LockRectInner(CImagePage& page, const Rect* rect, LockFlags flags, FrameBufLock& lock)
{
    RETURN_IF_FAILED(CheckHasPixels(page));
    return page.info.frame->LockRect(rect ? *rect : page.info.Bounds(), flags, lock);
}

ResultCode Page_UnlockRectInner(CImagePage& page, const FrameBufLock* lock)
{
    RETURN_IF_FAILED(CheckHasPixels(page));
    return lock ? page.info.frame->Unlock(*lock) : kImgInvalidArgument;
}
