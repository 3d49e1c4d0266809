// Converts between the two bit orders in which fax data is stored.
#pragma once

#include "foundation/bytes.h"

// Copies bytes with bit 0 becoming bit 7. The destination may be the source.
void ReverseBitsTable(uint8_t* destination, ByteSpan source);
