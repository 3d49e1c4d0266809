// What a page must be converted to before it is written, and how its image type is stored.
#pragma once

#include "imaging/formats/tiff/structure/image_info.h"
#include "imaging/registry/format_plugin.h"

struct TiffWrittenType
{
    ImageType type;
    PixelFormat format; // of the rows that the writer takes
    uint32_t samples;
    uint32_t bitsPerSample;
    TiffPhotometric photometric;
};

// Null for an image type that cannot be written. The parameters have had their say on the photometric interpretation.
std::optional<TiffWrittenType> TiffWrittenTypeOf(const PropList& params);

constexpr bool TakesPredictor(TiffCompression compression)
{
    return compression == TiffCompression::Lzw || IsDeflate(compression);
}

// None for a compression that the writer lacks.
TiffCompression TiffWrittenCompressionOf(const PropList& params);

// Also completes each page's parameters with their defaults.
ResultCode Tiff_PrepareWrite(PageInfos pages, std::span<PageOpList> options, std::span<ResultCode> results);
