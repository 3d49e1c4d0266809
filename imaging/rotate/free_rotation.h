// Rotation by any angle, counter-clockwise. The picture grows to hold the result, and its corners take a background.
#pragma once

#include "imaging/page/storage.h"
#include "imaging/page_info.h"
#include "imaging/pixels/options.h"

// The background has gone through Page_ResolveColour, and is opaque unless the flags have Alpha. Cannot be cancelled.
using FreeRotateRoutine = ResultCode (*)(const PageInfo& page, const StorageSettings& storage, double degrees,
                                         Colour background, PixelOpFlags flags, bool smooth, ProgressRecord& progress,
                                         Owned<CFrameBuffer>& rotated);

FreeRotateRoutine SelectFreeRotateRoutine(PixelFormat format, PixelFormat& needed, bool smooth);
