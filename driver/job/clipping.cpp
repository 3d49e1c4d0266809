#include "driver/job/clipping.h"

std::optional<TrimmedTransfer> TrimTransfer(JobRef clipRef, const CLIPOBJ* clip, const RECTL& target)
{
    const RECTL* bounds = ClipBoundsForArea(clipRef, clip, target);
    if (!bounds || clipRef != kNoObject)
        return TrimmedTransfer{target, bounds};

    const RECTL ordered = Ordered(target);
    const RECTL visible = Intersection(ordered, *bounds);
    if (visible.left >= visible.right || visible.top >= visible.bottom)
        return std::nullopt;

    TrimmedTransfer trimmed{visible, nullptr, int64_t{visible.left} - ordered.left, int64_t{visible.top} - ordered.top};
    if (target.right < target.left)
        std::swap(trimmed.target.left, trimmed.target.right);
    if (target.bottom < target.top)
        std::swap(trimmed.target.top, trimmed.target.bottom);
    return trimmed;
}
