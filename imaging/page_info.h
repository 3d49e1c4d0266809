// The description and the pixels of one page. Format modules and pixel routines get this and nothing else of a page.
#pragma once

#include "foundation/frame_buffers/frame_buffer.h"
#include "imaging/colour.h"
#include "imaging/geometry.h"
#include "imaging/pixel_format.h"
#include "imaging/properties/prop_list.h"

// Laid out as BITMAPINFOHEADER.
struct BitmapInfoHeader
{
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 72;
    int32_t biYPelsPerMeter = 72;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

inline constexpr int32_t kPageDecoded = -1;
inline constexpr uint32_t kRowAlignment = 4;

struct PageInfo
{
    PixelFormat format = PixelFormat::None;
    int32_t decodeState = kPageDecoded; // until then, the page's index in its file
    PropList properties;
    BitmapInfoHeader header; // the height is positive, and the frame's row 0 is the top row
    Palette palette{};
    Colour background = kNoColour;
    Colour transparent = kNoColour; // a palette index on indexed pages
    Owned<CFrameBuffer> frame;      // null for a vector picture, and before the pixels are made
    void* metafile = nullptr;       // the picture of a vector page, which its handler owns
    uint32_t frameDelay = 0;        // milliseconds
    uint64_t decoderBytes = 0;      // what the decoder holds beside the pixels while it fills them, for their storage

    uint32_t Width() const { return static_cast<uint32_t>(header.biWidth); }
    uint32_t Height() const { return static_cast<uint32_t>(header.biHeight); }
    Rect Bounds() const { return {0, 0, header.biWidth, header.biHeight}; }
    bool IsDecoded() const { return decodeState == kPageDecoded; }

    // A size beyond 31 bits turns negative, for which the registry drops the page.
    void SetSize(uint32_t width, uint32_t height)
    {
        header.biWidth = static_cast<int32_t>(width);
        header.biHeight = static_cast<int32_t>(height);
    }

    // Sets the bit count too. Leaves the palette's entries as they are.
    void SetFormat(PixelFormat newFormat, uint32_t coloursUsed)
    {
        format = newFormat;
        header.biBitCount = static_cast<uint16_t>(BitsPerPixel(newFormat));
        header.biClrUsed = coloursUsed;
    }

    // With as many colours as the format has room for.
    void SetFormat(PixelFormat newFormat) { SetFormat(newFormat, PaletteCapacity(newFormat)); }

    // Grey pages carry the grey ramp; others are left alone.
    void SetGrayRampIfGray()
    {
        if (!IsGray(format))
            return;
        Palette_FillGrayRamp(palette);
        header.biClrUsed = kPaletteSize;
    }
};
