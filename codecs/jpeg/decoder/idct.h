// Dequantisation and the inverse DCT of Arai, Agui and Nakajima, in fixed point with 16 fractional bits.
#pragma once

#include "codecs/jpeg/decoder/block.h"

#include <cstddef>

namespace jpeg
{

// A quantisation table with the method's scale factors folded in.
using Multipliers = std::array<uint32_t, kBlockSize>;

Multipliers MakeMultipliers(const QuantTable& table);

// Writes 8 rows of 8 samples.
void InverseDct(const Block& block, const Multipliers& multipliers, uint8_t* samples, size_t stride);

} // namespace jpeg
