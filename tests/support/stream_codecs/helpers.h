// Bit strings, awkward buffers and damaged data for the tests of the stream codecs.
#pragma once

#include "tests/support/stream_codecs/pump.h"

#include <string_view>

namespace test
{

// Packs the digits of a text such as "0011 1", and pads the last byte with zeros.
Bytes PackBitString(std::string_view digits);

// Buffers of random sizes up to `maxSize`, each of which ends at a page that may not be touched.
Buffers GuardedBuffers(size_t maxSize, uint32_t seed);

// The data with a few of its bytes replaced.
Bytes Mutated(Bytes data, uint32_t seed);

} // namespace test
