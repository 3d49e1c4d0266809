/*
 * Splits the OBJS section into tables and each table into objects. ReadObjectTables finds a
 * table's kind, and ReadTable then calls that kind's reader once per object; the reader moves the
 * cursor over one object and throws if it is malformed. Most objects are kept only as spans of
 * bytes, while surfaces are also added to the job as parsed fields. Tables join the job as they
 * are finished, so that later ones can refer to them.
 */
#include "tools/jobdump/reader/parts.h"

#include <algorithm>

namespace jobdump
{
namespace
{

constexpr uint64_t kWord = 4;
constexpr uint32_t kMostColours = 256;

void ReadLineAttributes(Cursor& in, JobFile&)
{
    in.Take(5 * kWord);
    const auto [styleCount, marker, styleState] = in.Read<std::array<uint32_t, 3>>();
    // Only whether the marker is 0 matters: it must be nonzero just when style entries follow.
    in.Require((marker != 0) == (styleCount != 0), "a line's style marker is wrong");
    in.Take(styleCount * kWord);
}

void ReadTransform(Cursor& in, JobFile&)
{
    in.Take(7 * kWord);
}

void ReadTranslation(Cursor& in, JobFile&)
{
    const uint32_t count = in.Read();
    in.Require(count >= 1 && count <= kMostColours, "a translation has a bad count");
    in.Take(count * kWord);
}

void ReadFontData(Cursor& in, JobFile&)
{
    in.TakeCounted();
}

void ReadFont(Cursor& in, JobFile& job)
{
    const auto [data, type, metricsLength] = in.Read<std::array<uint32_t, 3>>();
    // Counts from 0, unlike the references in drawing records: with 2 objects in FDAT, 0 and 1
    // pass. FDAT must already be in the job, which the order of the tables ensures.
    in.Require(data < job.Objects("FDAT").size(), "there is no such font data");
    Cursor metrics = in.TakePart(metricsLength);
    metrics.Require(metrics.Read() == metricsLength, "a font's metrics are not of their own length");
}

void ReadPath(Cursor& in, JobFile&)
{
    in.Take(6 * kWord);
    const auto [subpaths, points] = in.Read<std::array<uint32_t, 2>>();
    // Summed in 64 bits, so that large counts cannot wrap round to the stated total. The points
    // follow all the subpath headers: subpaths of 3 and 4 points need a total of 7 and take 7 * 2
    // * 4 = 56 bytes.
    uint64_t counted = 0;
    for (uint32_t i = 0; i < subpaths; ++i)
    {
        const auto [flags, count, marker] = in.Read<std::array<uint32_t, 3>>();
        in.Require((marker != 0) == (count != 0), "a subpath's marker is wrong");
        counted += count;
    }
    in.Require(counted == points, "a path miscounts its points");
    in.Take(counted * 2 * kWord);
}

void ReadBrush(Cursor& in, JobFile&)
{
    const auto [colour, zero] = in.Read<std::array<uint32_t, 2>>();
    in.Require(zero == 0, "a brush's reserved field is not 0");
    in.TakeCounted();
}

void CheckSurface(const Surface& surface, const Cursor& at)
{
    const auto [left, top, right, bottom] = surface.area;
    at.Require(surface.formatClass != 0 && surface.topDown <= 1 && surface.colours.size() <= kMostColours * kWord,
               "a surface has a bad class, row order or colour table");
    // Must come before the sums below, which are unsigned: a negative edge or a reversed area
    // would turn into a huge number there.
    at.Require(0 <= left && left <= right && right <= surface.width && 0 <= top && top <= bottom &&
                   bottom <= surface.height,
               "a surface's area lies outside it");

    const uint64_t bits = surface.BitsPerPixel();
    at.Require(left * bits % 8 == 0, "a surface's area starts within a byte");
    // Rows are rounded up to whole bytes, with no further padding. At 4 bits a pixel, an area from
    // column 2 to 7 starts at bit 8, on a byte, and takes (5 * 4 + 7) / 8 = 3 bytes a row.
    at.Require(surface.rowLength == ((right - left) * bits + 7) / 8, "a surface has the wrong row length");
    // With 0 bits the row length above has to be 0 as well, and the size of the pixels cannot be
    // worked out, so it is not checked.
    if (bits == 0)
        at.Require(surface.area == Area{0, 0, surface.width, surface.height}, "a compressed surface is cropped");
    else
        at.Require(surface.pixels.size() == uint64_t{surface.rowLength} * (bottom - top), "a surface lacks rows");
}

void ReadSurface(Cursor& in, JobFile& job)
{
    // Braces evaluate from left to right.
    const Surface surface{in.Read<int32_t>(), in.Read<int32_t>(),         in.Read<Area>(), in.Read(),
                          in.Read(),          in.Take(in.Read() * kWord), in.Read(),       in.TakeCounted()};
    // The cursor is past the surface by now, so a complaint gives the offset of its end.
    CheckSurface(surface, in);
    job.surfaces.push_back(surface);
}

struct TableKind
{
    std::string_view tag;
    void (*readObject)(Cursor&, JobFile&);
};

// The order is part of the format as checked here, and ReadFont needs FDAT to come before FONT.
constexpr TableKind kTablesInOrder[] = {
    {"LATR", ReadLineAttributes}, {"XFRM", ReadTransform}, {"XLAT", ReadTranslation}, {"FDAT", ReadFontData},
    {"FONT", ReadFont},           {"PATH", ReadPath},      {"BRUS", ReadBrush},       {"SURF", ReadSurface},
};

Table ReadTable(Record record, const TableKind& kind, JobFile& job)
{
    Cursor& in = record.body;
    in.Require(record.param != 0, "a table is empty");
    Table table{record.Name(), {}};
    // The param is the number of objects. Every reader takes at least four bytes, so a count that
    // is too high runs out of body and throws.
    for (uint32_t i = 0; i < record.param; ++i)
    {
        const Bytes before = in.Rest();
        kind.readObject(in, job);
        // An object is what its reader consumed: 100 bytes left before and 72 after make a span of
        // 28.
        table.objects.push_back(before.first(before.size() - in.Rest().size()));
    }
    in.Require(in.AtEnd(), "a table is longer than its objects");
    return table;
}

} // namespace

uint32_t Surface::BitsPerPixel() const
{
    // The class is an index, so class 5 has 24 bits. Classes past the table count as compressed;
    // class 0 gives 0 too, but CheckSurface refuses it.
    constexpr uint32_t kBits[] = {0, 1, 4, 8, 16, 24, 32};
    return formatClass < std::size(kBits) ? kBits[formatClass] : 0;
}

void ReadObjectTables(Cursor section, JobFile& job)
{
    const TableKind* kind = kTablesInOrder;
    while (!section.AtEnd())
    {
        const Record record = ReadRecord(section);
        // The search starts after the kind found last, so tables may be left out, but a repeated
        // or earlier one is not found. After XFRM, XLAT or FONT can follow, LATR cannot.
        kind = std::ranges::find(kind, std::end(kTablesInOrder), record.Name(), &TableKind::tag);
        record.body.Require(kind != std::end(kTablesInOrder), "a table is unknown, repeated or out of order");
        job.tables.push_back(ReadTable(record, *kind++, job));
    }
}

} // namespace jobdump
