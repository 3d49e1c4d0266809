#include "driver/exports/job_call.h"

namespace
{

template <typename Add>
JobRef AddObject(JobRecorder* job, bool hasArguments, Add add)
{
    return hasArguments ? Refusable(job, [&] { return add(job->Objects()); }) : kNoObject;
}

const uint8_t* BytesAt(const void* block)
{
    return static_cast<const uint8_t*>(block);
}

} // namespace

JobRef __stdcall DAPI_2k_Job_AddXLate(JobRecorder* job, const XLATEOBJ* translation)
{
    return AddObject(job, translation, [&](JobObjects& objects) { return objects.AddTranslation(*translation); });
}

JobRef __stdcall DAPI_2k_Job_AddXLateEx(JobRecorder* job, const XLATEOBJ* translation, uint32_t, uint32_t, uint32_t)
{
    return DAPI_2k_Job_AddXLate(job, translation);
}

JobRef __stdcall DAPI_2k_Job_AddXForm(JobRecorder* job, uint32_t kind, const TransformValues* transform)
{
    return AddObject(job, transform, [&](JobObjects& objects) { return objects.AddTransform(kind, *transform); });
}

JobRef __stdcall DAPI_2k_Job_AddLineAttrs(JobRecorder* job, const LINEATTRS* attributes)
{
    return AddObject(job, attributes, [&](JobObjects& objects) { return objects.AddLineAttributes(*attributes); });
}

JobRef __stdcall DAPI_2k_Job_AddColorAdjust(JobRecorder*, const COLORADJUSTMENT*)
{
    return kNoObject;
}

JobRef __stdcall DAPI_2k_Job_AddPath(JobRecorder* job, const PathHeader* header, const RECTL* bounds,
                                     uint32_t subpathCount, const Subpath* subpaths)
{
    return AddObject(job, header && (subpaths || subpathCount == 0), [&](JobObjects& objects) {
        return objects.AddPath(*header, bounds ? *bounds : RECTL{}, {subpaths, subpathCount});
    });
}

JobRef __stdcall DAPI_2k_Job_AddBrush(JobRecorder* job, const BRUSHOBJ* brush, uint32_t colour, uint32_t patternLength,
                                      const void* pattern)
{
    return AddObject(job, brush, [&](JobObjects& objects) {
        return objects.AddBrush(*brush, colour, {BytesAt(pattern), pattern ? patternLength : 0});
    });
}

JobRef __stdcall DAPI_2k_Job_AddSurf(JobRecorder* job, const SURFOBJ* surface, const XLATEOBJ* translation)
{
    return AddObject(job, surface, [&](JobObjects& objects) { return objects.AddSurface(*surface, translation); });
}

JobRef __stdcall DAPI_2k_Job_AddFont(JobRecorder* job, const FONTOBJ* font, const void* metrics, const void* data,
                                     uint32_t dataLength, uint32_t, uint32_t)
{
    return AddObject(job, font && metrics, [&](JobObjects& objects) {
        return objects.AddFont(*font, BytesAt(metrics), BytesAt(data), dataLength);
    });
}

BOOL __stdcall DAPI_2k_Job_AddStr(JobRecorder* job, const STROBJ* string, uint32_t font, uint32_t, uint32_t,
                                  uint32_t batchCount, const void* batches, const POINTQF* advances)
{
    return Refusable(job, [&] {
        job->PendingString().Clear();
        if (!string || string->cGlyphs == 0)
            return FALSE;
        job->PendingString().Assign(*string, font, {batchCount, BytesAt(batches)}, advances);
        return TRUE;
    });
}
