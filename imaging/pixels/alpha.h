// The one rule of alpha blending, and the tables behind it.
#pragma once

#include "imaging/colour.h"

// Written once while the library loads, by BuildAlphaTables.
extern uint16_t AlphaMulTable[256][256];     // [a][v] = a * v + 63
extern uint8_t Div255Table[65536];           // [x] = x / 255
extern uint8_t UnpremultiplyTable[256][256]; // [alpha][premultiplied value]

void BuildAlphaTables();

// Exact at both ends: alpha 255 gives the source, alpha 0 the destination.
inline uint8_t Blend(uint8_t alpha, uint8_t source, uint8_t destination)
{
    return Div255Table[AlphaMulTable[alpha][source] + AlphaMulTable[kOpaque - alpha][destination]];
}

// Blends Bgra32 pixels over 32-bit ones, whose fourth byte is kept.
void BlendRow32Over32(uint8_t* destination, const uint8_t* source, uint32_t count);
