// Undoes horizontal differencing on 8-bit samples, one to four a pixel, sixteen bytes at a time: the layouts of grey,
// colour and colour-with-alpha pictures, whose rows are long.
#pragma once

#include "codecs/predictors/horizontal.h"

inline constexpr uint32_t kMostByteSumSamples = 4;

// With `swapped`, the first and third sample of every whole pixel are stored exchanged, as pages in blue-green-red
// order want them; a pixel that the row cuts off is summed as it is. Null for more samples than above, for none, and
// for a swap of fewer than three.
HorizontalStep ByteSums_UndoStep(uint32_t samplesPerPixel, bool swapped);
