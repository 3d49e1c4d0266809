// Changing the pixel format of a page.
#include "imaging/colour/pixel_converter.h"
#include "imaging/page/image_page.h"
#include "imaging/page/staged_report.h"

namespace
{

ResultCode MakeTarget(const CImagePage& page, PixelFormat format, PageInfo& target)
{
    target.SetSize(page.info.Width(), page.info.Height());
    target.SetFormat(format);
    target.SetGrayRampIfGray();
    return Page_CreateStorage(page, target.Width(), target.Height(), BitsPerPixel(format), target.frame);
}

// `firstStage` counts the stages that `render` takes before the converter's own.
template <typename Render>
ResultCode ConvertPixels(const CImagePage& page, const PageInfo& source, PageInfo& target, uint32_t firstStage,
                         Render render)
{
    CPixelConverter converter;
    const ResultCode plan = converter.PixelConverter_Begin(source, target);
    RETURN_IF_FAILED(plan);

    StagedReport report(page.progress.callback, page.progress.user);
    StagedProgress_Begin(report, firstStage + NumberOf(plan) + 1, StagedReport::kUnitsPerStage);
    RETURN_IF_FAILED(render(report.inner));
    RETURN_IF_FAILED(converter.PixelConverter_Prepare(report.inner));
    return converter.PixelConverter_ConvertAll(*target.frame, report.inner);
}

ResultCode RenderPicture(const CImagePage& page, PageInfo& target, ProgressRecord& progress)
{
    const auto slot = HasAlpha(target.format) ? &VectorHandlerTable::renderAlpha : &VectorHandlerTable::renderOpaque;
    if (!page.handler || !(page.handler->*slot))
        return kImgInternalError;
    return (page.handler->*slot)(page.info, target, page.info.background, progress);
}

ResultCode FillTarget(CImagePage& page, PageInfo& target)
{
    if (page.info.format != PixelFormat::Vector)
        return ConvertPixels(page, page.info, target, 0, [](ProgressRecord&) { return kOk; });
    if (!IsIndexed(target.format))
        return RenderPicture(page, target, page.progress);

    PageInfo rendered;
    RETURN_IF_FAILED(MakeTarget(page, PixelFormat::Bgr24, rendered));
    return ConvertPixels(page, rendered, target, 1,
                         [&](ProgressRecord& progress) { return RenderPicture(page, rendered, progress); });
}

} // namespace

ResultCode Page_ConvertInner(CImagePage& page, PixelFormat format)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    if (!IsRaster(format))
        return kImgInvalidArgument;
    if (format == page.info.format)
        return kOk;

    PageInfo target;
    RETURN_IF_FAILED(MakeTarget(page, format, target));
    RETURN_IF_FAILED(FillTarget(page, target));

    if (page.handler && page.handler->release)
        static_cast<void>(page.handler->release(page.info));
    page.info.SetFormat(format, target.header.biClrUsed);
    page.info.palette = target.palette;
    Page_AdoptStorage(page, std::move(target.frame));
    return kOk;
}
