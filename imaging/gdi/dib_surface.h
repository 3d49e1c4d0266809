// DIB sections: pixels that both GDI and the pixel routines can reach.
#pragma once

#include "foundation/frame_buffers/ext_frame_buffer.h"
#include "foundation/windows/gdi.h"
#include "imaging/colour.h"
#include "imaging/pixel_format.h"

#include <optional>
#include <span>

// A bottom-up bitmap, or null. No device context means the screen's. GDI has nothing like GrayAlpha.
UniqueBitmap CreateBottomUpDib(HDC dc, uint32_t width, uint32_t height, PixelFormat format,
                               std::span<const RgbQuad> colours, HANDLE section = nullptr, uint32_t sectionOffset = 0);

// Shows the pixels of such a bitmap as a frame buffer, top row first. False when it has none.
[[nodiscard]] bool AttachToDib(CExtFrameBuffer& frame, HBITMAP bitmap, uint8_t** topRow = nullptr);

// Such a bitmap in a memory device context of its own.
class CDibSurface
{
public:
    // False when GDI fails. Only the formats that have a palette read it.
    [[nodiscard]] bool Create(HDC reference, uint32_t width, uint32_t height, PixelFormat format,
                              const Palette* palette = nullptr);

    HDC Dc() const { return m_dc.Get(); }
    CFrameBuffer& Frame() { return m_frame; }

    // Call GdiFlush between drawing and looking.
    uint8_t* Row(uint32_t y) const { return m_topRow + static_cast<ptrdiff_t>(y) * m_frame.Stride(); }

private:
    UniqueBitmap m_bitmap;
    UniqueDc m_dc;
    std::optional<ScopedSelect> m_selection;
    CExtFrameBuffer m_frame;
    uint8_t* m_topRow = nullptr;
};
