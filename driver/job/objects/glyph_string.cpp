/*
 * Packs an engine string into one block: fixed fields, characters, one position for each glyph,
 * and the position where the string ends. Positions come from the string's own glyph array or else
 * from the batches, and the end is derived from the last of them.
 */
#include "driver/job/objects/glyph_string.h"

#include "driver/job/geometry.h"

namespace
{

constexpr LONG kFixedPointOne = 16;

ByteSpan BatchPoints(const PositionBatches& batches, uint32_t mostPoints)
{
    if (!batches.block)
        return {};
    // The cursor steps over the counts and so ends at the first point. Batches of 3 and 4 points
    // for 5 glyphs total 7, which is cut to 5 points, or 40 bytes.
    const uint8_t* cursor = batches.block;
    uint64_t total = 0;
    for (uint32_t batch = 0; batch < batches.count; ++batch, cursor += sizeof(uint32_t))
        total += LoadLe<uint32_t>(cursor);
    return {cursor, static_cast<size_t>(std::min<uint64_t>(total, mostPoints)) * sizeof(POINTL)};
}

POINTL EndPosition(const STROBJ& string, POINTL last, const POINTQF* advances)
{
    if (!advances)
        return {string.rclBkGround.right, last.y};
    const POINTQF& advance = advances[string.cGlyphs - 1];
    // The high part has four fraction bits: 40 moves the end by 2 pixels, and 47 does too.
    return Shifted(last, advance.x.HighPart / kFixedPointOne, advance.y.HighPart / kFixedPointOne);
}

} // namespace

void GlyphStringRecord::Assign(const STROBJ& string, uint32_t font, const PositionBatches& batches,
                               const POINTQF* advances)
{
    Clear();
    const uint32_t count = string.cGlyphs;
    const uint64_t headBytes = SizeOfFields(string.flAccel, string.ulCharInc, font, string.rclBkGround, count);
    const uint64_t characterBytes = uint64_t{count} * sizeof(wchar_t);
    const uint64_t positionBytes = uint64_t{count} * sizeof(POINTL);

    // Sized at once, so that a failure leaves no string behind.
    uint8_t* head = m_body.PutSpace(headBytes + characterBytes + positionBytes + sizeof(POINTL));
    uint8_t* characters = StoreFields(head, string.flAccel, string.ulCharInc, font, string.rclBkGround, count);
    if (string.pwszOrg)
        StoreField(characters, std::span(string.pwszOrg, count));
    else
        std::fill_n(characters, characterBytes, 0);

    uint8_t* positions = characters + characterBytes;
    if (string.pgp)
    {
        for (uint32_t glyph = 0; glyph < count; ++glyph)
            StoreField(positions + glyph * sizeof(POINTL), string.pgp[glyph].ptl);
    }
    else
    {
        // The space is not cleared when it is reserved, so what the batches leave over must be
        // zeroed here.
        std::fill(StoreField(positions, BatchPoints(batches, count)), positions + positionBytes, 0);
    }

    POINTL last;
    // Copied out bytewise, as the position may lie unaligned in the block. With no glyphs this
    // would read the fields before it.
    std::memcpy(&last, positions + positionBytes - sizeof(POINTL), sizeof(last));
    StoreField(positions + positionBytes, EndPosition(string, last, advances));
}
