// Inflates a zlib stream whose whole data and whole output are at hand, with libdeflate, which does that two to three
// times as fast as zlib can. Whatever streams goes through CZStream.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/owned.h"

#include <optional>

struct libdeflate_decompressor;

class CWholeInflater : public CMemObject
{
public:
    // Null when memory is out.
    static Owned<CWholeInflater> Make();

    CWholeInflater(const CWholeInflater&) = delete;
    CWholeInflater& operator=(const CWholeInflater&) = delete;
    ~CWholeInflater();

    // The bytes made, when `data` begins with a sound zlib stream whose output fits in `output`; bytes after the
    // stream are left alone. Otherwise nothing, and `output` holds nothing of use: a reader that wants what zlib makes
    // of such data, damage and all, asks CZStream.
    [[nodiscard]] std::optional<size_t> Inflate(ByteSpan data, MutableByteSpan output);

private:
    explicit CWholeInflater(libdeflate_decompressor* decompressor) : m_decompressor(decompressor) {}

    libdeflate_decompressor* m_decompressor;
};
