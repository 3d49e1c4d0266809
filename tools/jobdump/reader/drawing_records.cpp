/*
 * Names the drawing records of a page and checks them against a table of layouts. A record's size
 * must come out exactly from its type, the bits of its param and the counts it holds; then its
 * references to brushes and surfaces are looked up in the job. The object tables must therefore
 * have been read before CheckDrawingRecord is called.
 */
#include "tools/jobdump/reader/parts.h"

#include <algorithm>

namespace jobdump
{
namespace
{

constexpr uint32_t kGradientFill = 5;
constexpr uint32_t kText = 11;
constexpr uint32_t kTriangleMode = 2;
constexpr uint32_t kHasGlyphs = 8;

constexpr uint32_t kPoint = 8;
constexpr uint32_t kRect = 16;

// A row of the table below: a fixed part, then an optional part for each param bit that is set,
// lowest bit first.
struct Layout
{
    uint32_t type;
    const char* name;
    uint32_t fixedSize;
    std::array<uint32_t, 4> sizeOfBit; // what each bit of the param adds; 0 for a bit that must be clear
    std::string_view references;       // 'b' for each entry that is a brush, and 's' for a surface
};

// The glyph string's entry is its part before the glyph count.
constexpr Layout kLayouts[] = {
    {1, "line", 28, {kRect}, ".b"},
    {2, "fill path", 20, {kRect, kPoint}, ""},
    {3, "stroke and fill path", 32, {kRect, kPoint}, ""},
    {4, "stroke path", 24, {kRect, kPoint}, ""},
    {kGradientFill, "gradient fill", 20, {kRect, kRect, kPoint}, ""},
    {6, "bit-block transfer", 40, {kRect, kPoint, kPoint, kPoint}, ".b.s"},
    {7, "stretched transfer", 60, {kRect, kPoint, kPoint}, "...ss"},
    {8, "transparent transfer", 52, {kRect}, "..s"},
    {9, "copy bits", 36, {kRect}, "..s"},
    {10, "parallelogram transfer", 64, {kRect, kPoint, kPoint}, "...ss"},
    {kText, "text", 28, {kRect, kRect, kRect, 28}, ""},
    {14, "alpha blend", 48, {kRect}, "..s"},
};

const Layout* FindLayout(uint32_t type)
{
    const auto layout = std::ranges::find(kLayouts, type, &Layout::type);
    return layout != std::end(kLayouts) ? layout : nullptr;
}

// Takes its own copy of the cursor and reads the fixed part again from the start of the body. Four
// vertices and two triangles take 4 * 16 + 2 * 12 = 88 bytes; the sum is made in 64 bits so that
// large counts cannot wrap.
uint64_t SizeOfMesh(Cursor body)
{
    const auto [clip, other, vertices, elements, mode] = body.Read<std::array<uint32_t, 5>>();
    return uint64_t{vertices} * 16 + uint64_t{elements} * (mode == kTriangleMode ? 12 : 8);
}

// Takes every part in turn and requires that nothing is left. A line with param 1 needs 28 + 16 =
// 44 bytes; with param 2 a bit remains after the only known one, and the record is refused.
void CheckSize(const Record& record, const Layout& layout)
{
    Cursor in = record.body;
    in.Take(layout.fixedSize);
    uint32_t bits = record.param;
    for (const uint32_t size : layout.sizeOfBit)
    {
        if (size == 0)
            break;
        in.Take(bits & 1 ? size : 0);
        bits >>= 1;
    }
    in.Require(bits == 0, "a drawing record has an unknown bit in its param");

    if (record.type == kGradientFill)
        in.Take(SizeOfMesh(record.body));
    // The glyph count follows the optional parts, so it can be read only after the loop. Three
    // glyphs take 3 * 2 + 4 * 8 = 38 bytes, as there is one point more than glyphs.
    if (record.type == kText && (record.param & kHasGlyphs))
    {
        const uint64_t glyphs = in.Read();
        in.Take(glyphs * sizeof(char16_t) + (glyphs + 1) * kPoint);
    }
    in.Require(in.AtEnd(), "a drawing record is longer than its fields");
}

} // namespace

const char* DrawingName(uint32_t type)
{
    const Layout* layout = FindLayout(type);
    return layout ? layout->name : nullptr;
}

void CheckDrawingRecord(const Record& record, const JobFile& job)
{
    const Layout* layout = FindLayout(record.type);
    Cursor in = record.body;
    in.Require(layout, "a page holds a record of an unknown type");
    CheckSize(record, *layout);
    // Each character stands for one 32-bit word from the start of the body, and a dot passes over
    // its word. References count from 1 and 0 is let through: with 3 brushes, 0 to 3 pass and 4
    // does not.
    for (const char kind : layout->references)
    {
        const uint32_t reference = in.Read();
        in.Require(kind != 'b' || reference <= job.Objects("BRUS").size(), "there is no such brush");
        in.Require(kind != 's' || reference <= job.surfaces.size(), "there is no such surface");
    }
}

} // namespace jobdump
