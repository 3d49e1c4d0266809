#include "imaging/formats/metafile/metafile_picture.h"

#include "foundation/windows/gdi.h"
#include "imaging/registry/module_support.h"

namespace
{

HENHMETAFILE MetafileOf(const PageInfo& picture)
{
    return static_cast<HENHMETAFILE>(picture.metafile);
}

ResultCode MetaPic_Release(PageInfo& picture)
{
    const HENHMETAFILE metafile = MetafileOf(picture);
    picture.metafile = nullptr;
    return !metafile || DeleteEnhMetaFile(metafile) ? kOk : LastSystemResult();
}

ResultCode MetaPic_GetCopy(const PageInfo& picture, void*& handle)
{
    if (!picture.metafile)
        return kImgInternalError;
    handle = CopyEnhMetaFileW(MetafileOf(picture), nullptr);
    return handle ? kOk : LastSystemResult();
}

ResultCode MetaPic_Copy(const PageInfo& source, PageInfo& destination)
{
    return source.metafile ? MetaPic_GetCopy(source, destination.metafile) : kOk;
}

ResultCode MetaPic_SetSize(PageInfo& picture, uint32_t width, uint32_t height, ResizeFilter)
{
    if (!picture.metafile)
        return kImgInternalError;
    picture.SetSize(width, height);
    return kOk;
}

ResultCode MetaPic_Reserved()
{
    return kImgNotImplemented;
}

ResultCode MetaPic_Draw(const PageInfo& picture, void* deviceContext, const Rect& destination,
                        const SubPixelRect& source, DrawFlags)
{
    if (!picture.metafile)
        return kImgInternalError;

    // Where the whole picture must lie for its source part to fall on the destination.
    const SubPixelRect to = ToSubPixelRect(destination);
    const double scaleX = to.Width() / source.Width();
    const double scaleY = to.Height() / source.Height();
    const double left = TruncateToPixel(to.left - source.left * scaleX);
    const double top = TruncateToPixel(to.top - source.top * scaleY);
    const RECT whole{TruncateToPixel(left), TruncateToPixel(top),
                     TruncateToPixel(left + TruncateToPixel(scaleX * picture.Width())),
                     TruncateToPixel(top + TruncateToPixel(scaleY * picture.Height()))};

    const auto dc = static_cast<HDC>(deviceContext);
    const ScopedDcState state(dc);
    IntersectClipRect(dc, destination.left, destination.top, destination.right, destination.bottom);
    SetStretchBltMode(dc, COLORONCOLOR);
    PlayEnhMetaFile(dc, MetafileOf(picture), &whole);
    return kOk;
}

constexpr VectorHandlerTable kMetafilePicture{
    .release = MetaPic_Release,
    .copy = MetaPic_Copy,
    .resize = MetaPic_SetSize,
    .getCopy = MetaPic_GetCopy,
    .reserved = MetaPic_Reserved,
    .renderOpaque = MetaPic_RenderRgb,
    .renderAlpha = MetaPic_RenderAlpha,
    .draw = MetaPic_Draw,
    .renderMono = MetaPic_RenderMono,
};

} // namespace

ResultCode MetaPic_FillHandler(VectorHandlerTable* handler)
{
    return FillRecord(kMetafilePicture, handler) ? kOk : kMetafileInvalidStructure;
}
