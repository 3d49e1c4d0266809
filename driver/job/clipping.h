// Decides what a drawing record keeps of its clip. Where there is a clip reference the receiver needs the bounds too;
// without one they are left out when they cut nothing off, or have been applied to the operation already.
#pragma once

#include "driver/engine_types.h"
#include "driver/job/geometry.h"

#include <optional>

// These three answer the bounds to record, or null.
inline const RECTL* ClipBounds(JobRef clipRef, const CLIPOBJ* clip)
{
    return clip && (clipRef != kNoObject || clip->iDComplexity != kClipTrivial) ? &clip->rclBounds : nullptr;
}

inline const RECTL* ClipBoundsForArea(JobRef clipRef, const CLIPOBJ* clip, const RECTL& area)
{
    const RECTL* bounds = ClipBounds(clipRef, clip);
    return bounds && clipRef == kNoObject && IsInside(area, *bounds) ? nullptr : bounds;
}

inline const RECTL* ClipBoundsForLine(JobRef clipRef, const CLIPOBJ* clip, const RECTL& line)
{
    const RECTL* bounds = ClipBounds(clipRef, clip);
    return bounds && clipRef == kNoObject && IsInside(Ordered(line), Ordered(*bounds)) ? nullptr : bounds;
}

// A transfer without stretching, which can be cut to a rectangular clip.
struct TrimmedTransfer
{
    RECTL target;
    const RECTL* clipBounds = nullptr;
    int64_t cutLeft = 0;
    int64_t cutTop = 0;

    // A point of the source or the mask, moved along with the target's edges.
    POINTL Follow(const POINTL* point) const { return point ? Shifted(*point, cutLeft, cutTop) : POINTL{}; }
};

// Nothing when the clip hides the whole target.
std::optional<TrimmedTransfer> TrimTransfer(JobRef clipRef, const CLIPOBJ* clip, const RECTL& target);
