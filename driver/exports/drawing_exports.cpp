// Lines, paths, gradients and text. A record's fields are listed in the order in which they stand in the file.
#include "driver/exports/job_call.h"
#include "driver/job/clipping.h"

namespace
{

template <typename Refs, typename... Settings>
BOOL DrawPath(JobRecorder* job, JobRecordType type, const Refs* refs, const CLIPOBJ* clip, const POINTL* brushOrigin,
              Settings... settings)
{
    return Draw(job, refs, [&](JobFileWriter& writer) {
        const RECTL* bounds = ClipBounds(refs->clip, clip);
        writer.WriteRecord(type, PresenceBits(bounds, brushOrigin), *refs, settings..., bounds, brushOrigin);
    });
}

// Nothing for a count that no array can have.
std::optional<ByteSpan> ArrayBytes(const void* elements, uint32_t count, size_t elementSize)
{
    const auto size = CheckedProduct(count, elementSize);
    if (!size || (!elements && count != 0))
        return std::nullopt;
    return ByteSpan(static_cast<const uint8_t*>(elements), *size);
}

bool IsGradientMode(uint32_t mode)
{
    return mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V || mode == GRADIENT_FILL_TRIANGLE;
}

// A gradient whose record is larger than its size field can say could be neither skipped nor read.
bool FitsInRecord(ByteSpan vertices, ByteSpan mesh)
{
    constexpr size_t kValuesBeforeVertices = 5; // two references, the two counts and the mode
    constexpr uint64_t kMostOtherBytes = sizeof(JobRecordHeader) + kValuesBeforeVertices * sizeof(uint32_t) +
                                         2 * sizeof(RECTL) + sizeof(POINTL); // the clip, the extents, the dither origin
    return uint64_t{vertices.size()} + mesh.size() + kMostOtherBytes <= UINT32_MAX;
}

// Rectangles and triangles alike are lists of vertex indices.
bool NamesOnlyVertices(ByteSpan mesh, uint32_t vertexCount)
{
    for (size_t at = 0; at + sizeof(uint32_t) <= mesh.size(); at += sizeof(uint32_t))
    {
        if (LoadLe<uint32_t>(mesh.data() + at) >= vertexCount)
            return false;
    }
    return true;
}

} // namespace

BOOL __stdcall DAPI_2k_Job_OperLineTo(JobRecorder* job, JobRef clipRef, JobRef brush, const CLIPOBJ* clip,
                                      const RECTL* line, const RECTL*, uint32_t mix)
{
    return Draw(job, line, [&](JobFileWriter& writer) {
        const RECTL* bounds = ClipBoundsForLine(clipRef, clip, *line);
        writer.WriteRecord(JobRecordType::Line, PresenceBits(bounds), clipRef, brush, mix, *line, bounds);
    });
}

BOOL __stdcall DAPI_2k_Job_OperFillPath(JobRecorder* job, const FillRefs* refs, const CLIPOBJ* clip,
                                        const POINTL* brushOrigin, uint32_t mix, uint32_t options)
{
    return DrawPath(job, JobRecordType::FillPath, refs, clip, brushOrigin, mix, options);
}

BOOL __stdcall DAPI_2k_Job_OperStrokeFillPath(JobRecorder* job, const StrokeFillRefs* refs, const CLIPOBJ* clip,
                                              const POINTL* brushOrigin, uint32_t mix, uint32_t options)
{
    return DrawPath(job, JobRecordType::StrokeFillPath, refs, clip, brushOrigin, mix, options);
}

BOOL __stdcall DAPI_2k_Job_OperStrokePath(JobRecorder* job, const StrokeRefs* refs, const CLIPOBJ* clip,
                                          const POINTL* brushOrigin, uint32_t mix)
{
    return DrawPath(job, JobRecordType::StrokePath, refs, clip, brushOrigin, mix);
}

BOOL __stdcall DAPI_2k_Job_OperGFill(JobRecorder* job, JobRef clipRef, JobRef otherRef, const CLIPOBJ* clip,
                                     const TRIVERTEX* vertices, uint32_t vertexCount, const void* mesh,
                                     uint32_t meshCount, const RECTL* extents, const POINTL* ditherOrigin,
                                     uint32_t mode)
{
    const size_t elementSize = mode == GRADIENT_FILL_TRIANGLE ? sizeof(GRADIENT_TRIANGLE) : sizeof(GRADIENT_RECT);
    const auto vertexBytes = ArrayBytes(vertices, vertexCount, sizeof(TRIVERTEX));
    const auto meshBytes = ArrayBytes(mesh, meshCount, elementSize);
    const bool isReadable = IsGradientMode(mode) && vertexBytes && meshBytes &&
                            FitsInRecord(*vertexBytes, *meshBytes) && NamesOnlyVertices(*meshBytes, vertexCount);
    return Draw(job, isReadable, [&](JobFileWriter& writer) {
        const RECTL* bounds = ClipBounds(clipRef, clip);
        writer.WriteRecord(JobRecordType::GradientFill, PresenceBits(bounds, extents, ditherOrigin), clipRef, otherRef,
                           vertexCount, meshCount, mode, *vertexBytes, *meshBytes, bounds, extents, ditherOrigin);
    });
}

BOOL __stdcall DAPI_2k_Job_OperText(JobRecorder* job, const TextRefs* refs, const CLIPOBJ* clip, const RECTL* extra,
                                    const RECTL* opaque, const POINTL* origin, uint32_t)
{
    return Draw(job, refs, [&](JobFileWriter& writer) {
        const RECTL* bounds = ClipBounds(refs->clip, clip);
        const ByteSpan glyphs = job->PendingString().Bytes();
        writer.WriteRecord(JobRecordType::Text, PresenceBits(bounds, extra, opaque, glyphs.empty() ? nullptr : &glyphs),
                           *refs, origin ? *origin : POINTL{}, bounds, extra, opaque, glyphs);
        job->PendingString().Clear();
    });
}
