// Lending a page to GDI as a memory device context.
#include "imaging/gdi/dib_surface.h"
#include "imaging/gdi/page_drawing.h"
#include "imaging/pixels/blit.h"

namespace
{

// The order of the members matters. They are destroyed in reverse, so the selection ends before
// the device context goes, and the bitmap goes last.
struct CLentDc : CLentSurface
{
    UniqueBitmap bitmap;
    UniqueDc dc;
    std::optional<ScopedSelect> selection;
    Rect area; // of the page
};

Rect ClipToPage(const PageInfo& page, const RECT* rect)
{
    // The result may be empty when the rectangle misses the page. Page_ToDibSection refuses that
    // case.
    return rect ? CommonPart(ToPixelRect(*rect), page.Bounds()) : page.Bounds();
}

PixelFormat LentFormatOf(const PageInfo& page)
{
    return page.format == PixelFormat::GrayAlpha ? PixelFormat::Gray : page.format;
}

// Describes the bitmap of a page as a page of its own, for the blits.
ResultCode ViewBitmap(const PageInfo& page, HBITMAP bitmap, PageInfo& view)
{
    Owned<CExtFrameBuffer> frame = MakeOwned<CExtFrameBuffer>();
    if (!frame)
        return kImgOutOfMemory;
    if (!AttachToDib(*frame, bitmap))
        return kImgGdiError;
    view.SetFormat(LentFormatOf(page), page.header.biClrUsed);
    view.SetSize(frame->Width(), frame->Height());
    // With the page's palette on both sides of the blit, an index stands for the same colour in
    // each.
    view.palette = page.palette;
    // The frame points into the bitmap's memory, so the bitmap has to outlive the view.
    view.frame = std::move(frame);
    return kOk;
}

ResultCode CopyPixels(PageInfo& destination, const Rect& rect, const PageInfo& source, const Rect& sourceRect,
                      ProgressRecord& progress)
{
    PixelFormat needed;
    const BlitRoutine blit = SelectBlitRoutine(destination.format, needed, source.format, needed);
    if (!blit)
        return kImgInternalError;
    // The size comes from the destination rectangle, and the source rectangle gives only its top
    // left corner. Callers pass two rectangles of equal size.
    return blit(destination, source, &rect, sourceRect.left, sourceRect.top, PixelOpFlags::ExactOrAddColour, progress);
}

} // namespace

ResultCode Page_ToDibSection(const CImagePage& page, UniqueBitmap& bitmap, HDC dc, HANDLE section,
                             uint32_t sectionOffset, const RECT* rect)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    const PageInfo& info = page.info;
    if (!IsRaster(info.format))
        return kImgInvalidPageFormat;
    const Rect area = ClipToPage(info, rect);
    if (HasNoPixels(area))
        return kImgInvalidArgument;

    // The header's count is limited to the size of the palette array, so the span cannot reach
    // past its end.
    const auto colours = std::span(info.palette).first(std::min(info.header.biClrUsed, kPaletteSize));
    UniqueBitmap made =
        CreateBottomUpDib(dc, RectWidth(area), RectHeight(area), LentFormatOf(info), colours, section, sectionOffset);
    PageInfo view;
    ProgressRecord silent;
    RETURN_IF_FAILED(ViewBitmap(info, made.Get(), view));
    // The caller's bitmap is replaced only after this copy has succeeded. If the creation failed,
    // ViewBitmap has already returned an error for the null bitmap.
    RETURN_IF_FAILED(CopyPixels(view, view.Bounds(), info, area, silent));
    bitmap = std::move(made);
    return kOk;
}

ResultCode Page_GetDCInner(CImagePage& page, HDC reference, HDC& dc, const RECT* rect)
{
    dc = nullptr;
    Owned<CLentDc> lent = MakeOwned<CLentDc>();
    if (!lent)
        return kImgOutOfMemory;
    lent->dc.Reset(CreateCompatibleDC(reference));
    if (!lent->dc)
        return kImgGdiError;
    // This call also does the readiness check, so a page that is already lent is turned away here,
    // before its present loan is touched.
    RETURN_IF_FAILED(Page_ToDibSection(page, lent->bitmap, lent->dc.Get(), nullptr, 0, rect));

    dc = lent->dc.Get();
    lent->selection.emplace(dc, lent->bitmap.Get());
    // The same clipping as in Page_ToDibSection, so the pixels later return to the place they came
    // from.
    lent->area = ClipToPage(page.info, rect);
    GdiFlush();
    // From here on Page_CheckReady answers kImgDcInUse. It is the last step, so a failure above
    // leaves the page usable.
    page.lent = std::move(lent);
    return kOk;
}

ResultCode Page_ReleaseDCInner(CImagePage& page, HDC dc)
{
    // Only a lent page goes on, which guarantees that the pointer below is not null. For a page
    // that is ready and not lent this returns kOk.
    if (const ResultCode state = Page_CheckReady(&page); state != kImgDcInUse)
        return state;
    const auto& lent = static_cast<const CLentDc&>(*page.lent);
    if (dc != lent.dc.Get())
        return kImgInvalidArgument;

    // Drawing that GDI still holds back has to reach the bitmap before its pixels are read.
    GdiFlush();
    // Moving the owner does not move the object, so the reference above stays valid until the end
    // of the function. The page is no longer lent even if the copy back fails.
    const Owned<CLentSurface> returned = std::move(page.lent);
    PageInfo view;
    RETURN_IF_FAILED(ViewBitmap(page.info, lent.bitmap.Get(), view));
    return CopyPixels(page.info, lent.area, view, view.Bounds(), page.progress);
}

ResultCode Page_GetDC(PageOrFormat page, HDC reference, const RECT* rect, HDC* dc)
{
    if (PixelFormat* query = page.CheckedQuery())
        return AnswerFormatQuery(*query, IsRaster(*query), PixelFormat::Bgr24);
    return page.Page() && dc ? Page_GetDCInner(*page.Page(), reference, *dc, rect) : kImgInvalidArgument;
}

ResultCode Page_ReleaseDC(CImagePage* page, HDC dc)
{
    return IsPage(page) ? Page_ReleaseDCInner(*page, dc) : kImgInvalidArgument;
}
