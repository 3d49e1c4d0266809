// The functions through which the printer driver's modules ask about the device and hand over print jobs.
// docs/integration.md gives the order of the calls. A null context makes a call answer 0 and do nothing.
#pragma once

#include "driver/engine_types.h"

class JobRecorder;

extern "C"
{
    // An `output` is a whole DEVMODE of this driver: 1300 bytes.
    int32_t __stdcall DAPI_2k_DrvDeviceCapabilities(HANDLE printer, const wchar_t* deviceName, uint16_t capability,
                                                    void* answer, const DEVMODEW* devmode);
    void __stdcall DAPI_2k_GetDefDM(HANDLE printer, const wchar_t* printerName, DEVMODEW* output);
    BOOL __stdcall DAPI_2k_ValidateSetDrvDM(HANDLE printer, const wchar_t* printerName, const DEVMODEW* input,
                                            DEVMODEW* output);
    int32_t __stdcall DAPI_2k_ConvertDevmode(const DEVMODEW* source, DEVMODEW* destination);
    void __stdcall DAPI_2k_GetPageSize(const DEVMODEW* devmode, int32_t* width, int32_t* height, BOOL inDots);
    uint32_t __stdcall DAPI_2k_FillCallApp(DEVMODEW* output);

    JobRecorder* __stdcall DAPI_2k_StartDrv(HANDLE printer, const wchar_t* printerName);
    void __stdcall DAPI_2k_FinishDrv(JobRecorder* job);
    BOOL __stdcall DAPI_2k_StartJob(JobRecorder* job, const wchar_t* documentName, uint32_t jobId,
                                    const DEVMODEW* devmode, uint32_t jobFlags);
    void __stdcall DAPI_2k_EndJob(JobRecorder* job, uint32_t status);
    BOOL __stdcall DAPI_2k_StartPage(JobRecorder* job, const DEVMODEW* devmode, uint32_t value1, uint32_t value2,
                                     uint32_t value3, uint32_t resolution, uint32_t value5);
    void __stdcall DAPI_2k_FinishPage(JobRecorder* job);
    uint32_t __stdcall DAPI_2k_Escape(JobRecorder* job, int32_t code, uint32_t inputSize, const void* input,
                                      uint32_t outputSize, void* output);

    // These answer kNoObject for what they cannot store.
    JobRef __stdcall DAPI_2k_Job_AddXLate(JobRecorder* job, const XLATEOBJ* translation);
    JobRef __stdcall DAPI_2k_Job_AddXLateEx(JobRecorder* job, const XLATEOBJ* translation, uint32_t, uint32_t,
                                            uint32_t);
    JobRef __stdcall DAPI_2k_Job_AddXForm(JobRecorder* job, uint32_t kind, const TransformValues* transform);
    JobRef __stdcall DAPI_2k_Job_AddLineAttrs(JobRecorder* job, const LINEATTRS* attributes);
    JobRef __stdcall DAPI_2k_Job_AddColorAdjust(JobRecorder* job, const COLORADJUSTMENT* adjustment);
    JobRef __stdcall DAPI_2k_Job_AddPath(JobRecorder* job, const PathHeader* header, const RECTL* bounds,
                                         uint32_t subpathCount, const Subpath* subpaths);
    JobRef __stdcall DAPI_2k_Job_AddBrush(JobRecorder* job, const BRUSHOBJ* brush, uint32_t colour,
                                          uint32_t patternLength, const void* pattern);
    JobRef __stdcall DAPI_2k_Job_AddSurf(JobRecorder* job, const SURFOBJ* surface, const XLATEOBJ* translation);
    JobRef __stdcall DAPI_2k_Job_AddFont(JobRecorder* job, const FONTOBJ* font, const void* metrics, const void* data,
                                         uint32_t dataLength, uint32_t, uint32_t);

    // Keeps the string for the next DAPI_2k_Job_OperText.
    BOOL __stdcall DAPI_2k_Job_AddStr(JobRecorder* job, const STROBJ* string, uint32_t font, uint32_t, uint32_t,
                                      uint32_t batchCount, const void* batches, const POINTQF* advances);

    // These answer TRUE when the operation was recorded or needs no record.
    BOOL __stdcall DAPI_2k_Job_OperLineTo(JobRecorder* job, JobRef clipRef, JobRef brush, const CLIPOBJ* clip,
                                          const RECTL* line, const RECTL* bounds, uint32_t mix);
    BOOL __stdcall DAPI_2k_Job_OperFillPath(JobRecorder* job, const FillRefs* refs, const CLIPOBJ* clip,
                                            const POINTL* brushOrigin, uint32_t mix, uint32_t options);
    BOOL __stdcall DAPI_2k_Job_OperStrokeFillPath(JobRecorder* job, const StrokeFillRefs* refs, const CLIPOBJ* clip,
                                                  const POINTL* brushOrigin, uint32_t mix, uint32_t options);
    BOOL __stdcall DAPI_2k_Job_OperStrokePath(JobRecorder* job, const StrokeRefs* refs, const CLIPOBJ* clip,
                                              const POINTL* brushOrigin, uint32_t mix);
    BOOL __stdcall DAPI_2k_Job_OperGFill(JobRecorder* job, JobRef clipRef, JobRef otherRef, const CLIPOBJ* clip,
                                         const TRIVERTEX* vertices, uint32_t vertexCount, const void* mesh,
                                         uint32_t meshCount, const RECTL* extents, const POINTL* ditherOrigin,
                                         uint32_t mode);
    BOOL __stdcall DAPI_2k_Job_OperText(JobRecorder* job, const TextRefs* refs, const CLIPOBJ* clip, const RECTL* extra,
                                        const RECTL* opaque, const POINTL* origin, uint32_t mix);
    BOOL __stdcall DAPI_2k_Job_OperBitBlt(JobRecorder* job, const BlitRefs* refs, const CLIPOBJ* clip,
                                          const RECTL* target, const POINTL* sourcePoint, const POINTL* maskPoint,
                                          const POINTL* brushOrigin, uint32_t rop4);
    BOOL __stdcall DAPI_2k_Job_OperStretchBlt(JobRecorder* job, const BlitRefs* refs, const CLIPOBJ* clip,
                                              const RECTL* target, const RECTL* source, const POINTL* maskPoint,
                                              const POINTL* halftoneOrigin, uint32_t mode);
    BOOL __stdcall DAPI_2k_Job_OperTBlt(JobRecorder* job, const CopyRefs* refs, const CLIPOBJ* clip,
                                        const RECTL* target, const RECTL* source, uint32_t transparentColour,
                                        uint32_t reserved);
    BOOL __stdcall DAPI_2k_Job_OperCopyBits(JobRecorder* job, const CopyRefs* refs, const CLIPOBJ* clip,
                                            const RECTL* target, const POINTL* sourcePoint);
    BOOL __stdcall DAPI_2k_Job_OperPlgBlt(JobRecorder* job, const BlitRefs* refs, const CLIPOBJ* clip,
                                          const RECTL* source, const POINTL* maskPoint, const POINTL* halftoneOrigin,
                                          const POINTFIX corners[3], uint32_t mode);
    BOOL __stdcall DAPI_2k_Job_OperAlphaBlend(JobRecorder* job, const CopyRefs* refs, uint32_t blendFunction,
                                              const CLIPOBJ* clip, const RECTL* target, const RECTL* source);
}
