// Horizontal differencing (TIFF 6.0 section 14), which is applied to rows around the codec.
#pragma once

#include "codecs/predictors/horizontal.h"
#include "imaging/formats/tiff/structure/directory.h"

// Works in place on one row of pixels, or of one plane.
using TiffStep = HorizontalStep;

// The step that undoes the directory's predictor; null when there is none. Fails for one that cannot be undone.
ResultCode TiffPredictor_Setup(const TiffDirectory& directory, TiffStep& step);

// The step that does what `step` does, which is null or the one that Setup chose, and then swaps red and blue, in
// the same pass over the row. Null where the rows are not chunky ones of 8-bit samples, three or four to a pixel, whose
// swap is left to the page.
TiffStep TiffPredictor_WithSwap(const TiffImageInfo& info, TiffStep step);
