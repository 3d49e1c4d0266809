#include "ui/drawing/image_strip.h"

#include "imaging/gdi/page_drawing.h"
#include "ui/window/geometry.h"

namespace
{

ResultCode Fade(CImagePage& page, uint8_t opacity)
{
    FrameBufLock lock;
    RETURN_IF_FAILED(Page_LockRect(&page, nullptr, LockFlags::ReadWrite, &lock));
    for (uint32_t y = 0; y < lock.rows; ++y)
    {
        for (RgbQuad& pixel : std::span(reinterpret_cast<RgbQuad*>(lock.Row(y)), lock.width))
            pixel.reserved = static_cast<uint8_t>(MulDiv(pixel.reserved, opacity, kOpaque));
    }
    return Page_UnlockRect(&page, &lock);
}

ResultCode DrawPart(const CImagePage& page, const RECT& part, HDC dc, int x, int y, uint8_t opacity)
{
    if (opacity == kOpaque)
        return Page_DrawRectToDC(&page, dc, x, y, WidthOf(part), HeightOf(part), part.left, part.top);

    const Rect pixels = ToPixelRect(part);
    OwnedPage faded;
    RETURN_IF_FAILED(Page_Duplicate(&page, faded, &pixels));
    RETURN_IF_FAILED(Fade(*faded, opacity));
    return Page_DrawRectToDC(faded.get(), dc, x, y, WidthOf(part), HeightOf(part), 0, 0);
}

} // namespace

bool CImageStrip::LoadFromResource(HMODULE module, int id, const wchar_t* type, SIZE cellSize)
{
    Reset();
    if (cellSize.cx <= 0 || cellSize.cy <= 0)
        return false;
    OwnedPage page = LoadResourceImage(module, id, type);
    if (!page || Failed(Page_Convert(page.get(), PixelFormat::Bgra32)))
        return false;

    const SIZE size = PictureSize(*page);
    m_page = std::move(page);
    m_cellSize = cellSize;
    m_columns = size.cx / cellSize.cx;
    m_rows = size.cy / cellSize.cy;
    return true;
}

void CImageStrip::Reset()
{
    *this = {};
}

void CImageStrip::DrawCell(int index, HDC dc, int x, int y, uint8_t opacity) const
{
    if (index < 0 || index >= CellCount() || opacity == 0)
        return;
    const auto [width, height] = m_cellSize;
    const RECT cell = RectAt(index % m_columns * width, index / m_columns * height, width, height);
    static_cast<void>(DrawPart(*m_page, cell, dc, x, y, opacity));
}
