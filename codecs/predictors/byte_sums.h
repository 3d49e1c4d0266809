// Undoes horizontal differencing on 8-bit samples, one to four a pixel, sixteen bytes at a time where the processor can
// shuffle the bytes of a vector: the layouts of grey, colour and colour-with-alpha pictures, whose rows are long.
#pragma once

#include "codecs/predictors/horizontal.h"

inline constexpr uint32_t kMostByteSumSamples = 4;

enum class ByteSumsVectors : uint32_t
{
    None,
    Shuffling, // SSSE3
};

// What this processor has.
ByteSumsVectors ByteSums_Vectors();

// With `swapped`, the first and third sample of every whole pixel are stored exchanged, as pages in blue-green-red
// order want them; a pixel that the row cuts off is summed as it is. Null for more samples than above, for none, and
// for a swap of fewer than three. `vectors` names no more than the processor has.
HorizontalStep ByteSums_UndoStep(uint32_t samplesPerPixel, bool swapped, ByteSumsVectors vectors = ByteSums_Vectors());
