// One entry of a directory, and its values as the type that the caller wants.
#pragma once

#include "foundation/text/str_buf.h"
#include "imaging/formats/tiff/structure/storage.h"
#include "imaging/formats/tiff/tags.h"

// Laid out as in the file, with every field in machine order.
struct TiffTagEntry
{
    TiffTag tag;
    TiffType type;
    uint32_t count;
    uint32_t value; // the values themselves, first value first, when they fit; else their offset
};
static_assert(sizeof(TiffTagEntry) == 12);

inline constexpr uint32_t kTiffNoScalar = UINT32_MAX;

// The bytes of one value.
uint32_t TiffTagEntry_Size(const TiffTagEntry& entry);
bool TiffTagEntry_IsInline(const TiffTagEntry& entry);

// How many of the entry's values the file really holds. This is the count to allocate by.
uint32_t TiffTagEntry_StoredCount(const TiffTagEntry& entry, const TiffStorage& file);

// The one integer of the entry, or kTiffNoScalar.
uint32_t TiffTagEntry_Scalar(const TiffTagEntry& entry);

TiffTagEntry TiffTagEntry_FromFileOrder(const TiffTagEntry& stored, const TiffStorage& file);
TiffTagEntry TiffTagEntry_ToFileOrder(const TiffTagEntry& entry, const TiffStorage& file);

// How many values a reader has stored. A failure has none.
struct [[nodiscard]] TiffValueCount
{
    uint32_t count = 0;
    ResultCode result = kOk;
};

// These store as many values as both the entry and `values` have. Integers that are too wide keep their low bits.
TiffValueCount TiffTagEntry_ReadBytes(const TiffTagEntry& entry, std::span<uint8_t> values, const TiffStorage& file);
TiffValueCount TiffTagEntry_ReadU16(const TiffTagEntry& entry, std::span<uint16_t> values, const TiffStorage& file);
TiffValueCount TiffTagEntry_ReadU32(const TiffTagEntry& entry, std::span<uint32_t> values, const TiffStorage& file);

// For rationals and floating-point numbers only. A rational with the denominator 0 reads as 0.
TiffValueCount TiffTagEntry_ReadFloats(const TiffTagEntry& entry, std::span<float> values, const TiffStorage& file);
TiffValueCount TiffTagEntry_ReadDoubles(const TiffTagEntry& entry, std::span<double> values, const TiffStorage& file);

// The text ends at its first zero byte, or with the file.
ResultCode TiffTagEntry_ReadText(const TiffTagEntry& entry, const TiffStorage& file, CStrBufA& text);
