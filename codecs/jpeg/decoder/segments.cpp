/*
 * Parses the bodies of frame, scan and Adobe segments into plain fields. Component counts are
 * checked before they size a span over the fixed arrays. Zero dimensions or factors are refused,
 * while oversized factors and clashing ids are repaired and noted in idsRenumbered.
 */
#include "codecs/jpeg/decoder/segments.h"

#include "codecs/jpeg/decoder/block.h"
#include "foundation/byte_reader.h"

#include <algorithm>

namespace jpeg
{
namespace
{

constexpr uint32_t kMaxPrecision = 16;

// Ids count as equal when they are equal modulo 32. True when one had to be changed.
bool RenumberDuplicates(std::span<CJpegFrameSegment::Component> components)
{
    constexpr uint32_t kIdBits = 32;

    bool renumbered = false;
    uint32_t used = 0;
    for (CJpegFrameSegment::Component& component : components)
    {
        if (used >> component.id % kIdBits & 1)
        {
            // Takes the lowest free id from 1 up, as the rotation puts the bit of id 1 lowest. Ids
            // 1, 1, 2 become 1, 2, 3: the second takes 2, which makes the third a duplicate in
            // turn.
            component.id = static_cast<uint8_t>(1 + std::countr_one(std::rotr(used, 1)));
            renumbered = true;
        }
        used |= 1u << component.id % kIdBits;
    }
    return renumbered;
}

} // namespace

ResultCode CJpegFrameSegment::Process(ByteSpan body)
{
    ByteReader in(body, kCodecInvalidStructure);
    precision = in.Byte();
    height = in.Be<uint16_t>();
    width = in.Be<uint16_t>();
    componentCount = in.Byte();
    // A height of 0, with which T.81 announces that a DNL marker will give the number of lines, is
    // refused too.
    if (precision > kMaxPrecision || height == 0 || width == 0 || componentCount == 0 ||
        componentCount > kMaxComponents)
        return kCodecInvalidStructure;

    const std::span listed(components.data(), componentCount);
    for (Component& component : listed)
    {
        component.id = in.Byte();
        const Nibbles sampling(in.Byte());
        // A factor byte of 0x51 is kept as 4 by 1, and also sets idsRenumbered below.
        component.horizontal = std::min<uint8_t>(sampling.high, kMaxSampling);
        component.vertical = std::min<uint8_t>(sampling.low, kMaxSampling);
        component.quantTable = in.Byte();
        if (sampling.high == 0 || sampling.low == 0)
            return kCodecInvalidStructure;
        idsRenumbered |= std::max(sampling.high, sampling.low) > kMaxSampling;
    }
    idsRenumbered |= RenumberDuplicates(listed);
    return in.Status();
}

ResultCode CJpegScanSegment::Process(ByteSpan body)
{
    ByteReader in(body, kCodecInvalidStructure);
    componentCount = in.Byte();
    if (componentCount == 0 || componentCount > kMaxComponents)
        return kCodecInvalidStructure;
    for (Selector& selector : std::span(selectors.data(), componentCount))
    {
        const uint8_t id = in.Byte();
        const Nibbles tables(in.Byte());
        selector = {id, tables.high, tables.low};
    }
    spectralStart = in.Byte();
    spectralEnd = in.Byte();
    // A byte of 0x21 gives previousBit 2 and lowBit 1. Any previousBit but 0 makes a progressive
    // scan a refinement.
    const Nibbles approximation(in.Byte());
    previousBit = approximation.high;
    lowBit = approximation.low;
    return std::max(spectralStart, spectralEnd) > kLastCoefficient ? kCodecInvalidStructure : in.Status();
}

std::optional<uint8_t> ReadAdobeTransform(ByteSpan body)
{
    constexpr std::string_view kIdentifier = "Adobe";
    constexpr uint32_t kVersionAndFlags = 6;

    ByteReader in(body, kCodecInvalidStructure);
    // The transform is the twelfth byte of the body, behind 5 of identifier and 6 skipped ones.
    // Ten bytes are enough to pass here.
    if (AsText(in.Bytes(kIdentifier.size())) != kIdentifier || in.Remaining() < kVersionAndFlags - 1)
        return std::nullopt;

    // A segment that ends just short of the transform byte counts as one without a transform.
    in.Skip(kVersionAndFlags);
    return in.Byte();
}

} // namespace jpeg
