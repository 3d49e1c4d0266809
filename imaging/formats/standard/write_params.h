// The writer parameters that several standard formats read alike.
#pragma once

#include "imaging/formats/standard/results.h"
#include "imaging/page_info.h"
#include "imaging/page_ops.h"
#include "imaging/properties/resolution.h"

// From 1 to 100. Absent or 0 gives `fallback`.
uint8_t PercentParam(const PropList& params, PropKey key, uint8_t fallback);

// Appends the converter's option that says whether to dither, as the page's parameters ask.
ResultCode AppendDitherOption(const PageInfo& info, PageOpList& options);

// Makes the page's target a format with all its colours.
void TargetFormat(PageInfo& info, PixelFormat format);

// These make the page's target a fixed palette, and tell the converter to keep it.
ResultCode TargetBlackAndWhite(PageInfo& info, PageOpList& options);
ResultCode TargetGrayLevels(PageInfo& info, uint32_t levels, PageOpList& options);
