/*
 * Collects the objects that drawing records refer to and gives equal ones the same reference. Most
 * methods flatten the caller's structure into the shared draft, hash it, look for an equal body in
 * the table of its kind, and copy the draft into that table only when nothing matches. Surfaces
 * skip the draft and are compared straight from the caller's memory. References count from 1, and
 * WriteTables finally writes the tables in a fixed order.
 */
#include "driver/job/objects/job_objects.h"

namespace
{

// A line-attribute body has this many bytes before its style state, and its style entries after that.
constexpr size_t kStyleStateOffset = 7 * sizeof(uint32_t);
// Bytes 0 to 27 hold the fields from fl to the marker, bytes 28 to 31 the style state, and the
// entries start at 32. AddLineAttributes must put its fields in this order.
constexpr size_t kStyleOffset = kStyleStateOffset + sizeof(uint32_t);

// What stands in the file where the caller's structure has a pointer.
uint32_t Marker(uint32_t count)
{
    // Only 0 or 1 is stored, never an address, so equal structures at different places in memory
    // give equal bodies.
    return count != 0;
}

// The body of a font starts with the position of its data, and that of the data with its length.
ByteSpan AfterFirstField(ByteSpan body)
{
    return body.subspan(sizeof(uint32_t));
}

template <typename Object, typename Write>
void WriteTable(JobFileWriter& writer, JobRecordType type, ObjectTable<Object>& table, Write write)
{
    // An empty table leaves no record at all.
    if (table.Objects().empty())
        return;
    writer.BeginJobRecord(type, static_cast<uint32_t>(table.Objects().size()));
    for (Object& object : table.Objects())
        write(object);
    writer.EndJobRecord();
}

} // namespace

JobRef JobObjects::Intern(Table& table, ByteSpan body, uint32_t trait)
{
    const uint32_t hash = HashBytes(body);
    // The trait is not part of the hash, so bodies that differ only in it share a hash and are
    // told apart here. As no two entries agree in both body and trait, FindDistinct may be used.
    const JobRef known = table.FindDistinct(hash, [&](const StoredObject& stored) {
        return stored.hash == hash && stored.trait == trait && SameBytes(stored.body.Bytes(), body);
    });
    return known != kNoObject ? known : table.Add(hash, {ObjectBody::Of(body), trait, hash});
}

template <typename... Fields>
ByteSpan JobObjects::Draft(const Fields&... fields)
{
    // The answer is a view of m_draft, good only until the draft is next changed; whoever keeps
    // the bytes must copy them first.
    m_draft.Clear();
    m_draft.Put(fields...);
    return m_draft.Bytes();
}

JobRef JobObjects::AddLineAttributes(const LINEATTRS& line)
{
    // Without a style pointer the caller's count is ignored.
    const uint32_t styleCount = line.pstyle ? line.cstyle : 0;
    if (!CheckedProduct(styleCount, sizeof(uint32_t)))
        return kNoObject;
    const std::span style(line.pstyle, styleCount);
    const ByteSpan body = Draft(line.fl, line.iJoin, line.iEndCap, line.elWidth, line.eMiterLimit, styleCount,
                                Marker(styleCount), line.elStyleState, style);

    // The style state counts only for a line without a style.
    const ByteSpan head = body.first(style.empty() ? kStyleOffset : kStyleStateOffset);
    // Hashing the same parts that are compared lets lines that count as equal meet under one hash,
    // which a hash of the whole body would not do.
    const uint32_t hash = HashBytes(head) ^ HashBytes(FieldBytes(style));
    const JobRef known = m_lineAttributes.Find(hash, [&](const StoredObject& stored) {
        const ByteSpan other = stored.body.Bytes();
        return SameBytes(other.first(head.size()), head) && SameBytes(other.subspan(kStyleOffset), FieldBytes(style));
    });
    if (known == kNoObject)
        return m_lineAttributes.Add(hash, {ObjectBody::Of(body)});

    // A style pointer without entries equals nothing that is stored.
    return line.pstyle && style.empty() ? m_lineAttributes.AddUnindexed({ObjectBody::Of(body)}) : known;
}

JobRef JobObjects::AddTransform(uint32_t kind, const TransformValues& transform)
{
    return Intern(m_transforms, Draft(kind, transform));
}

JobRef JobObjects::AddTranslation(const XLATEOBJ& translation)
{
    // A translation with no table or no entries gets no object, since the span is empty in both
    // cases.
    const std::span<const uint32_t> entries = ColourEntries(translation);
    if (entries.empty())
        return kNoObject;
    return Intern(m_translations, Draft(static_cast<uint32_t>(entries.size()), entries));
}

JobRef JobObjects::AddPath(const PathHeader& header, const RECTL& bounds, std::span<const Subpath> subpaths)
{
    // Summed in 64 bits, because the 32-bit counts of several subpaths could wrap a narrower
    // total.
    uint64_t pointCount = 0;
    for (const Subpath& subpath : subpaths)
    {
        if (subpath.pointCount != 0 && !subpath.points)
            return kNoObject;
        pointCount += subpath.pointCount;
    }
    if (!CheckedProduct(pointCount, sizeof(POINTFIX)))
        return kNoObject;

    // All the subpath descriptions come before all the points: subpaths of 3 and 2 points give two
    // descriptions, then one run of five points.
    Draft(header, bounds, static_cast<uint32_t>(subpaths.size()), static_cast<uint32_t>(pointCount));
    for (const Subpath& subpath : subpaths)
        m_draft.Put(subpath.flags, subpath.pointCount, Marker(subpath.pointCount));
    for (const Subpath& subpath : subpaths)
        m_draft.Put(std::span(subpath.points, subpath.pointCount));
    return Intern(m_paths, m_draft.Bytes());
}

JobRef JobObjects::AddBrush(const BRUSHOBJ& brush, uint32_t colour, ByteSpan pattern)
{
    constexpr uint32_t kReserved = 0;
    // The colour type is passed as the trait: brushes with the same colour and pattern but
    // different types stay separate objects, though their written bodies are the same.
    return Intern(m_brushes, Draft(colour, kReserved, static_cast<uint32_t>(pattern.size()), pattern),
                  brush.flColorType);
}

JobRef JobObjects::AddSurface(const SURFOBJ& surface, const XLATEOBJ* translation)
{
    const std::optional<CallerBitmap> bitmap = CallerBitmap::Describe(surface, translation);
    if (!bitmap)
        return kNoObject;
    const uint32_t hash = HashBytes(BytesOf(bitmap->key)) ^ HashBytes(FieldBytes(bitmap->colours));
    // The checksum in the key makes a false match rare, but Equals still compares the pixels
    // before a reference is shared. Only a new bitmap has its pixels copied.
    const JobRef known = m_surfaces.Find(hash, [&](SurfaceRecord& stored) { return stored.Equals(*bitmap); });
    return known != kNoObject ? known : m_surfaces.Add(hash, SurfaceRecord(*bitmap));
}

JobRef JobObjects::AddFont(const FONTOBJ& font, const uint8_t* metricsBlock, const uint8_t* data, uint32_t dataLength)
{
    // The metrics block starts with its own length, which counts these four bytes too; a smaller
    // value cannot be right.
    const uint32_t metricsLength = LoadLe<uint32_t>(metricsBlock);
    if (metricsLength < sizeof(metricsLength))
        return kNoObject;
    const ByteSpan description = Draft(font.flFontType, metricsLength, ByteSpan(metricsBlock, metricsLength));
    const ByteSpan givenData(data, data ? dataLength : 0);

    const uint32_t hash = HashBytes(description) ^ dataLength;
    // The data length stands in the trait because the description lacks it. Without data, the
    // description and that length alone decide, and the earliest such font is answered.
    const JobRef known = m_fonts.Find(hash, [&](const StoredObject& stored) {
        return stored.trait == dataLength && SameBytes(AfterFirstField(stored.body.Bytes()), description) &&
               (!data || HasFontData(stored, givenData));
    });
    if (known != kNoObject)
        return known;

    // Built as a body of its own and not in the draft, because `description` still views the draft
    // and is needed below. Null data is stored with length zero, while the trait keeps the length
    // that the caller named.
    const ObjectBody dataBody = ObjectBody::Of(static_cast<uint32_t>(givenData.size()), givenData);
    // References count from 1, but the font's first field holds a position that counts from 0.
    // Fonts with equal data share one entry.
    const uint32_t dataPosition = Intern(m_fontData, dataBody.Bytes()) - 1;
    return m_fonts.Add(hash, {ObjectBody::Of(dataPosition, description), dataLength});
}

bool JobObjects::HasFontData(const StoredObject& font, ByteSpan data)
{
    const uint32_t position = LoadLe<uint32_t>(font.body.Bytes().data());
    return SameBytes(AfterFirstField(m_fontData.Objects()[position].body.Bytes()), data);
}

void JobObjects::MarkUsed(JobRef surface, const RECTL& area)
{
    // A reference that names no surface, kNoObject among them, is ignored.
    if (SurfaceRecord* record = m_surfaces.Get(surface))
        record->MarkUsed(area);
}

void JobObjects::WriteTables(JobFileWriter& writer)
{
    const auto writeBody = [&](const StoredObject& object) { writer.Output().Put(object.body.Bytes()); };
    // Font data goes out before the fonts that hold its positions. Writing a surface also gives up
    // its pixels, so this can run only once for a job.
    writer.BeginObjectsSection();
    WriteTable(writer, JobRecordType::LineAttributes, m_lineAttributes, writeBody);
    WriteTable(writer, JobRecordType::Transforms, m_transforms, writeBody);
    WriteTable(writer, JobRecordType::Translations, m_translations, writeBody);
    WriteTable(writer, JobRecordType::FontData, m_fontData, writeBody);
    WriteTable(writer, JobRecordType::Fonts, m_fonts, writeBody);
    WriteTable(writer, JobRecordType::Paths, m_paths, writeBody);
    WriteTable(writer, JobRecordType::Brushes, m_brushes, writeBody);
    WriteTable(writer, JobRecordType::Surfaces, m_surfaces,
               [&](SurfaceRecord& surface) { surface.WriteAndRelease(writer.Output()); });
    writer.EndObjectsSection();
}
