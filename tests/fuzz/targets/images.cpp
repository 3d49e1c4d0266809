#include "imaging/page/page_api.h"
#include "imaging/registry/image_file.h"
#include "tests/fuzz/targets/targets.h"

#include "foundation/streams/buffer_stream.h"

namespace
{

constexpr uint32_t kPreviewSide = 24;

// What the image open dialog does with a page.
void Preview(CImagePage& page)
{
    if (page.info.format != PixelFormat::Vector && Succeeded(Page_Convert(&page, PixelFormat::Bgra32)))
        static_cast<void>(Page_Resize(&page, kPreviewSide, kPreviewSide, ResizeFilter::Nearest));
}

} // namespace

void fuzz::Image(ByteSpan input)
{
    Owned<CBufferStream> stream = MakeOwned<CBufferStream>();
    CImageFile reader;
    if (!stream || Failed(stream->AttachForReading(input)) ||
        Failed(ImgFile_OpenStream(reader, std::move(stream), OpenFlags::LeaveUndecoded)))
        return;

    // Some formats decode all their pages when one is asked for, so the limit is on the sum.
    uint64_t pixels = 0;
    for (const CImagePage* page : reader.pages)
        pixels += std::min(uint64_t{page->info.Width()} * page->info.Height(), kMostPixels + 1);
    if (pixels > kMostPixels)
        return;
    for (uint32_t index = 0; index < std::min(reader.pages.Count(), kMostPages); ++index)
    {
        if (CImagePage* page = ImgFile_GetPage(reader, index))
            Preview(*page);
    }
}

// The same, but the fuzzer cannot stray into the other formats.
void fuzz::Tiff(ByteSpan input)
{
    if (AsText(input).starts_with("II") || AsText(input).starts_with("MM"))
        Image(input);
}
