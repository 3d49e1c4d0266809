// Exact rotations by right angles. None can be cancelled.
#pragma once

#include "imaging/page_info.h"
#include "imaging/pixels/options.h"

// The destination has the source's depth and its size swapped; for 180 degrees it is the source itself.
using RotateRoutine = ResultCode (*)(CFrameBuffer& source, CFrameBuffer& destination, ProgressRecord& progress);

RotateRoutine SelectRotateRoutine(PixelFormat format, PixelFormat& needed, RightAngle angle);
