// The transforms that work in place: mirroring each row, flipping the rows, and both at once. None can be cancelled.
#pragma once

#include "imaging/page_info.h"

using FlipRoutine = ResultCode (*)(CFrameBuffer& frame, ProgressRecord& progress);

FlipRoutine SelectFlipRoutine(PixelFormat format, PixelFormat& needed, bool vertical);

ResultCode MirrorRows(CFrameBuffer& frame, ProgressRecord& progress);
ResultCode FlipRows(CFrameBuffer& frame, ProgressRecord& progress);
ResultCode Rotate180(CFrameBuffer& frame, ProgressRecord& progress);
