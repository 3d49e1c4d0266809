// The glyph string that waits for the next text record.
#pragma once

#include "driver/engine_types.h"
#include "driver/job/objects/object_body.h"

// Where the positions come from when the string itself has none: `count` point counts, followed by all the points.
struct PositionBatches
{
    uint32_t count;
    const uint8_t* block;
};

class GlyphStringRecord
{
public:
    GlyphStringRecord() = default;

    // `string` has at least one glyph. Characters and positions that it lacks are zero. Throws std::bad_alloc.
    void Assign(const STROBJ& string, uint32_t font, const PositionBatches& batches, const POINTQF* advances);
    void Clear() { m_body.Clear(); }

    // Empty while no string is pending.
    ByteSpan Bytes() const { return m_body.Bytes(); }

private:
    ObjectBody m_body;
};
