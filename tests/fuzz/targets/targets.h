// The fuzz targets: each feeds one input to one parser and uses all that comes out. They build natively, for the
// fuzzer, and for Windows, where the tests replay the inputs that once showed a fault.
#pragma once

#include "foundation/bytes.h"
#include "foundation/lifetime.h"

namespace fuzz
{

// A picture may be valid and simply huge; the targets leave such ones undecoded.
inline constexpr uint64_t kMostPixels = 1 << 20;
inline constexpr uint32_t kMostPages = 16;

void Image(ByteSpan input);
void Tiff(ByteSpan input);
void Jbig2(ByteSpan input);
void Jpeg(ByteSpan input);
void Jpeg2000(ByteSpan input);
void Pdf(ByteSpan input);
void Profile(ByteSpan input);
void Language(ByteSpan input);

struct Target
{
    std::string_view name;
    void (*run)(ByteSpan input);
};

inline constexpr Target kTargets[] = {
    {"image", Image},       {"tiff", Tiff}, {"jbig2", Jbig2},     {"jpeg", Jpeg},
    {"jpeg2000", Jpeg2000}, {"pdf", Pdf},   {"profile", Profile}, {"language", Language},
};

// What must be started before a target runs.
std::span<const LifetimeStep> TargetSteps();

// Reads every byte, so that a sanitizer sees a buffer that is smaller than its owner claims.
void Touch(ByteSpan bytes);

} // namespace fuzz
