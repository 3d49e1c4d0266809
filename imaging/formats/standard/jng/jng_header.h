// The "JHDR" chunk, which says how a JNG file stores its colour and its alpha.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/result.h"
#include "imaging/formats/standard/jpeg/jpeg_types.h"
#include "imaging/formats/standard/png/png_header.h"

// The values of kPropAlphaType.
enum class JngAlphaType : uint32_t
{
    Png1,
    Png2,
    Png4,
    Png8,
    Png16,
    Jpeg,
};

struct JngHeader
{
    static constexpr uint32_t kStoredSize = 16;

    static JngHeader Parse(ByteSpan data);
    ResultCode Store(ByteBuffer& data) const;

    JngAlphaType AlphaType() const;
    void SetAlphaType(JngAlphaType type);

    // Alpha that is stored as PNG data is a grey image of its own.
    PngHeader AlphaImage() const { return {width, height, alphaDepth, PngColourType::Gray}; }

    uint32_t width = 0;
    uint32_t height = 0;
    JpegLayout layout{};
    bool progressive = false;
    uint8_t alphaDepth = 0;
    bool jpegAlpha = false;
};
