// The six ways to draw a bitmap. A record's fields are listed in the order in which they stand in the file.
#include "driver/exports/job_call.h"
#include "driver/job/clipping.h"

namespace
{

constexpr uint32_t kRopPatternCopy = 0xF0F0;
constexpr uint32_t kRopSourceCopy = 0xCCCC;
constexpr RECTL kAllOfAnyBitmap{0, 0, INT32_MAX, INT32_MAX};

void MarkSourceAndMask(JobObjects& objects, const BlitRefs& refs, const RECTL& source, const POINTL* maskPoint)
{
    objects.MarkUsed(refs.source, source);
    if (maskPoint)
        objects.MarkUsed(refs.mask, MovedTo(source, *maskPoint));
}

template <typename... Settings>
BOOL DrawBlended(JobRecorder* job, JobRecordType type, const CopyRefs* refs, const CLIPOBJ* clip, const RECTL* target,
                 const RECTL* source, Settings... settings)
{
    return Draw(job, refs && target && source, [&](JobFileWriter& writer) {
        const RECTL* bounds = ClipBoundsForArea(refs->clip, clip, *target);
        writer.WriteRecord(type, PresenceBits(bounds), *refs, settings..., *target, *source, bounds);
        job->Objects().MarkUsed(refs->source, *source);
    });
}

} // namespace

BOOL __stdcall DAPI_2k_Job_OperBitBlt(JobRecorder* job, const BlitRefs* refs, const CLIPOBJ* clip, const RECTL* target,
                                      const POINTL* sourcePoint, const POINTL* maskPoint, const POINTL* brushOrigin,
                                      uint32_t rop4)
{
    return Draw(job, refs && target, [&](JobFileWriter& writer) {
        const auto transfer = TrimTransfer(refs->clip, clip, *target);
        if (!transfer || (rop4 == kRopPatternCopy && refs->brush == kNoObject))
            return;
        const POINTL source = transfer->Follow(sourcePoint);
        const POINTL mask = transfer->Follow(maskPoint);
        writer.WriteRecord(JobRecordType::BitBlt,
                           PresenceBits(transfer->clipBounds, maskPoint, brushOrigin, sourcePoint), *refs, rop4,
                           transfer->target, sourcePoint ? &source : nullptr, transfer->clipBounds,
                           maskPoint ? &mask : nullptr, brushOrigin);
        if (sourcePoint)
            job->Objects().MarkUsed(refs->source, MovedTo(transfer->target, source));

        // The mask is stored whole, even when an equal bitmap serves another record with only a part of itself.
        if (maskPoint)
            job->Objects().MarkUsed(refs->mask, kAllOfAnyBitmap);
    });
}

BOOL __stdcall DAPI_2k_Job_OperCopyBits(JobRecorder* job, const CopyRefs* refs, const CLIPOBJ* clip,
                                        const RECTL* target, const POINTL* sourcePoint)
{
    return Draw(job, refs && target, [&](JobFileWriter& writer) {
        const auto transfer = TrimTransfer(refs->clip, clip, *target);
        if (!transfer)
            return;
        const POINTL source = transfer->Follow(sourcePoint);
        writer.WriteRecord(JobRecordType::CopyBits, PresenceBits(transfer->clipBounds), *refs, transfer->target, source,
                           transfer->clipBounds);
        job->Objects().MarkUsed(refs->source, MovedTo(transfer->target, source));
    });
}

BOOL __stdcall DAPI_2k_Job_OperStretchBlt(JobRecorder* job, const BlitRefs* refs, const CLIPOBJ* clip,
                                          const RECTL* target, const RECTL* source, const POINTL* maskPoint,
                                          const POINTL* halftoneOrigin, uint32_t mode)
{
    return Draw(job, refs && target && source, [&](JobFileWriter& writer) {
        const RECTL* bounds = ClipBoundsForArea(refs->clip, clip, *target);
        writer.WriteRecord(JobRecordType::StretchBlt, PresenceBits(bounds, maskPoint, halftoneOrigin), *refs, mode,
                           kRopSourceCopy, *target, *source, bounds, maskPoint, halftoneOrigin);
        MarkSourceAndMask(job->Objects(), *refs, *source, maskPoint);
    });
}

BOOL __stdcall DAPI_2k_Job_OperPlgBlt(JobRecorder* job, const BlitRefs* refs, const CLIPOBJ* clip, const RECTL* source,
                                      const POINTL* maskPoint, const POINTL* halftoneOrigin, const POINTFIX corners[3],
                                      uint32_t mode)
{
    return Draw(job, refs && source && corners, [&](JobFileWriter& writer) {
        const RECTL* bounds = ClipBounds(refs->clip, clip);
        writer.WriteRecord(JobRecordType::PlgBlt, PresenceBits(bounds, maskPoint, halftoneOrigin), *refs, mode, *source,
                           corners[0], corners[1], corners[2], bounds, maskPoint, halftoneOrigin);
        MarkSourceAndMask(job->Objects(), *refs, *source, maskPoint);
    });
}

BOOL __stdcall DAPI_2k_Job_OperTBlt(JobRecorder* job, const CopyRefs* refs, const CLIPOBJ* clip, const RECTL* target,
                                    const RECTL* source, uint32_t transparentColour, uint32_t reserved)
{
    return DrawBlended(job, JobRecordType::TransparentBlt, refs, clip, target, source, transparentColour, reserved);
}

BOOL __stdcall DAPI_2k_Job_OperAlphaBlend(JobRecorder* job, const CopyRefs* refs, uint32_t blendFunction,
                                          const CLIPOBJ* clip, const RECTL* target, const RECTL* source)
{
    return DrawBlended(job, JobRecordType::AlphaBlend, refs, clip, target, source, blendFunction);
}
