/*
 * Creates bitmaps whose pixels GDI can draw on and the pixel routines can address directly.
 * CreateBottomUpDib makes the bitmap, and AttachToDib presents its memory as a frame buffer that
 * starts at the top row. CDibSurface::Create does both, then selects the bitmap into a memory
 * device context.
 */
#include "imaging/gdi/dib_surface.h"

#include "imaging/dib/dib_decoder.h"

UniqueBitmap CreateBottomUpDib(HDC dc, uint32_t width, uint32_t height, PixelFormat format,
                               std::span<const RgbQuad> colours, HANDLE section, uint32_t sectionOffset)
{
    struct
    {
        BitmapInfoHeader header;
        Palette palette;
    } info{};
    info.header.biWidth = static_cast<int32_t>(width);
    info.header.biHeight = static_cast<int32_t>(height);
    info.header.biBitCount = static_cast<uint16_t>(BitsPerPixel(format));
    // Colours beyond what the format can index are dropped.
    info.header.biClrUsed = std::min<uint32_t>(colours.size(), PaletteCapacity(format));
    std::copy_n(colours.begin(), info.header.biClrUsed, info.palette.begin());

    // Filled only when the caller gives no device context, and kept until the bitmap has been
    // created.
    std::optional<ClientDc> screen;
    void* pixels = nullptr;
    return UniqueBitmap(CreateDIBSection(dc ? dc : screen.emplace().Get(), reinterpret_cast<const BITMAPINFO*>(&info),
                                         DIB_RGB_COLORS, &pixels, section, sectionOffset));
}

bool AttachToDib(CExtFrameBuffer& frame, HBITMAP bitmap, uint8_t** topRow)
{
    BITMAP dib{};
    if (!GetObjectW(bitmap, sizeof(dib), &dib) || !dib.bmBits)
        return false;

    // Older versions of Windows give bmWidthBytes the alignment of a device-dependent bitmap.
    const auto stride = static_cast<int32_t>(DibStride(dib.bmWidth, dib.bmBitsPixel));
    // The top row is last in memory. With 3 rows of 8 bytes it starts at byte 16, and a stride of
    // -8 leads down the picture.
    uint8_t* top = static_cast<uint8_t*>(dib.bmBits) + static_cast<ptrdiff_t>(dib.bmHeight - 1) * stride;
    if (topRow)
        *topRow = top;
    return Succeeded(frame.Attach(dib.bmWidth, dib.bmHeight, dib.bmBitsPixel, -stride, top));
}

bool CDibSurface::Create(HDC reference, uint32_t width, uint32_t height, PixelFormat format, const Palette* palette)
{
    // The old bitmap has to leave its device context first, since GDI does not delete a selected
    // bitmap.
    m_selection.reset();
    m_dc.Reset(CreateCompatibleDC(reference));
    m_bitmap = CreateBottomUpDib(m_dc.Get(), width, height, format, palette ? *palette : std::span<const RgbQuad>());
    if (!m_dc || !m_bitmap || !AttachToDib(m_frame, m_bitmap.Get(), &m_topRow))
        return false;
    m_selection.emplace(m_dc.Get(), m_bitmap.Get());
    return true;
}
