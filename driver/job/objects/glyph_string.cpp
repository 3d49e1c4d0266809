#include "driver/job/objects/glyph_string.h"

#include "driver/job/geometry.h"
#include "foundation/scope_exit.h"

namespace
{

constexpr LONG kFixedPointOne = 16;

ByteSpan BatchPoints(const PositionBatches& batches, uint32_t mostPoints)
{
    if (!batches.block)
        return {};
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
    return Shifted(last, advance.x.HighPart / kFixedPointOne, advance.y.HighPart / kFixedPointOne);
}

} // namespace

void GlyphStringRecord::Assign(const STROBJ& string, uint32_t font, const PositionBatches& batches,
                               const POINTQF* advances)
{
    Clear();
    ScopeExit dropPartial([&] { Clear(); });

    const uint32_t count = string.cGlyphs;
    m_body.Put(string.flAccel, string.ulCharInc, font, string.rclBkGround, count);
    uint8_t* characters = m_body.PutZeros(uint64_t{count} * sizeof(wchar_t));
    if (string.pwszOrg)
        StoreField(characters, std::span(string.pwszOrg, count));

    uint8_t* positions = m_body.PutZeros(uint64_t{count} * sizeof(POINTL));
    if (string.pgp)
    {
        for (uint32_t glyph = 0; glyph < count; ++glyph)
            StoreField(positions + glyph * sizeof(POINTL), string.pgp[glyph].ptl);
    }
    else
    {
        StoreField(positions, BatchPoints(batches, count));
    }

    POINTL last;
    std::memcpy(&last, positions + (count - 1) * sizeof(POINTL), sizeof(last));
    m_body.Put(EndPosition(string, last, advances));
    dropPartial.Dismiss();
}
