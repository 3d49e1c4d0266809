// Changes to every colour of a page that need no arithmetic: inverting, and reordering the channels.
#pragma once

#include "imaging/page_info.h"
#include "imaging/page_ops.h"

// Alpha is kept. An indexed page has its palette inverted.
using InvertRoutine = ResultCode (*)(PageInfo& page, ProgressRecord& progress);

InvertRoutine SelectInvertRoutine(PixelFormat format, PixelFormat& needed);

constexpr bool IsChannelOrder(PageOpCode code)
{
    return code <= PageOpCode::RotateChannelsDown;
}

// Reorders the first three bytes of `count` pixels that lie `step` bytes apart.
void ReorderChannels(uint8_t* pixels, uint32_t count, uint32_t step, PageOpCode order);

// The same for the pixels or the palette of a page. A grey page stays as it is.
ResultCode ReorderPageChannels(PageInfo& page, PageOpCode order, ProgressRecord& progress);
