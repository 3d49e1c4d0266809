/*
 * Owns one libdeflate decompressor from Make to the destructor and uses it for each Inflate call,
 * with its memory coming from MemAlloc.
 */
#include "codecs/flate/whole_inflate.h"

#include <libdeflate.h>

// libdeflate is built to take its memory from these.
extern "C" void* libdeflate_memory_alloc(size_t size)
{
    return MemAlloc(size);
}

extern "C" void libdeflate_memory_free(void* block)
{
    MemFree(block);
}

Owned<CWholeInflater> CWholeInflater::Make()
{
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (!decompressor)
        return nullptr;
    Owned<CWholeInflater> inflater(new CWholeInflater(decompressor));
    // Without an object no destructor will run, so the decompressor is freed here.
    if (!inflater)
        libdeflate_free_decompressor(decompressor);
    return inflater;
}

CWholeInflater::~CWholeInflater()
{
    libdeflate_free_decompressor(m_decompressor);
}

std::optional<size_t> CWholeInflater::Inflate(ByteSpan data, MutableByteSpan output)
{
    size_t made = 0;
    // Asking for the size made lets a stream end before the output is full; with null there,
    // libdeflate would report short output as a failure.
    const libdeflate_result result = libdeflate_zlib_decompress_ex(m_decompressor, data.data(), data.size(),
                                                                   output.data(), output.size(), nullptr, &made);
    if (result != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    return made;
}
