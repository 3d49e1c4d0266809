// The objects that a job's drawing records refer to. Each is stored once, and all are written when the job ends.
#pragma once

#include "driver/job/file/job_file_writer.h"
#include "driver/job/objects/object_body.h"
#include "driver/job/objects/object_table.h"
#include "driver/job/objects/surface_record.h"

// Adding answers kNoObject for what makes no sense, and throws std::bad_alloc.
class JobObjects
{
public:
    JobRef AddLineAttributes(const LINEATTRS& line);
    JobRef AddTransform(uint32_t kind, const TransformValues& transform);
    JobRef AddTranslation(const XLATEOBJ& translation);
    JobRef AddPath(const PathHeader& header, const RECTL& bounds, std::span<const Subpath> subpaths);
    JobRef AddBrush(const BRUSHOBJ& brush, uint32_t colour, ByteSpan pattern);
    JobRef AddSurface(const SURFOBJ& surface, const XLATEOBJ* translation);

    // A caller that has given a font's data once may name it by its length alone, with null for `data`.
    JobRef AddFont(const FONTOBJ& font, const uint8_t* metricsBlock, const uint8_t* data, uint32_t dataLength);

    // Only the parts of a bitmap that were marked reach the file.
    void MarkUsed(JobRef surface, const RECTL& area);

    void WriteTables(JobFileWriter& writer);

private:
    struct StoredObject
    {
        ObjectBody body;
        uint32_t trait = 0; // tells equal bodies apart, and is not written
        uint32_t hash = 0;  // of the body, so that a guess at an object is mostly refused without reading it
    };
    using Table = ObjectTable<StoredObject>;

    static JobRef Intern(Table& table, ByteSpan body, uint32_t trait = 0);

    template <typename... Fields>
    ByteSpan Draft(const Fields&... fields);

    bool HasFontData(const StoredObject& font, ByteSpan data);

    Table m_lineAttributes;
    Table m_transforms;
    Table m_translations;
    Table m_fontData;
    Table m_fonts;
    Table m_paths;
    Table m_brushes;
    ObjectTable<SurfaceRecord> m_surfaces;
    ObjectBody m_draft; // spares an object that is known already an allocation
};
