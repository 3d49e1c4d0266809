#include "imaging/formats/standard/png/chunks.h"

#include <zlib.h>

uint32_t UpdateChunkCrc(uint32_t crc, ByteSpan bytes)
{
    // zlib takes a null pointer as the request to start again.
    return bytes.empty() ? crc : static_cast<uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}
