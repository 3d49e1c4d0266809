// The header that every segment starts with (T.88 7.2).
#pragma once

#include "codecs/jbig2/coding/fields.h"
#include "foundation/memory/containers.h"

namespace jbig2
{

enum class SegmentType : uint8_t
{
    SymbolDictionary = 0,
    IntermediateText = 4,
    ImmediateText = 6,
    LosslessText = 7,
    PatternDictionary = 16,
    IntermediateHalftone = 20,
    ImmediateHalftone = 22,
    LosslessHalftone = 23,
    IntermediateGeneric = 36,
    ImmediateGeneric = 38,
    LosslessGeneric = 39,
    IntermediateRefinement = 40,
    ImmediateRefinement = 42,
    LosslessRefinement = 43,
    PageInformation = 48,
    EndOfPage = 49,
    EndOfStripe = 50,
    EndOfFile = 51,
    Tables = 53,
};

inline constexpr uint32_t kUnknownLength = UINT32_MAX;
inline constexpr uint32_t kNoPage = 0;

// Segments live as long as their document, so the retention flags are neither read nor set.
struct SegmentHeader
{
    // Answers the header's length, or 0 while `bytes` does not hold all of it.
    size_t ParseHeader(ByteSpan bytes);
    void WriteHeader(ByteWriter& out) const;

    uint32_t number = 0;
    SegmentType type{};
    Vector<uint32_t> referred;
    uint32_t page = kNoPage;
    uint32_t dataLength = 0;
};

} // namespace jbig2
