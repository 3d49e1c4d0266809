// The coder table of GIF files, in which every image is a page.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/coder_slots.h"
#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/gif/gif_composer.h"
#include "imaging/formats/standard/gif/gif_writer.h"

namespace
{

ProbeVerdict Gif_Probe(CStream& stream)
{
    return MatchIf(Gif_CheckSignature(stream));
}

// Holds the structure that Gif_Open finds, which the page methods read from m_file. Gif_Open
// therefore has to succeed before pages are described or composed; writing leaves m_file alone.
class GifHandle : public CMemObject
{
public:
    ResultCode Gif_Open(CStream& stream, uint32_t& pageCount)
    {
        // Zeroed first, so that a failed open reports no pages.
        pageCount = 0;
        if (!Gif_CheckSignature(stream))
            return kFormatUnsupportedFile;
        RETURN_IF_FAILED(Gif_ReadStructure(stream, m_file));
        pageCount = m_file.images.Count();
        return kOk;
    }

    ResultCode Gif_GetPageInfo(uint32_t page, CStream&, PageInfo& info)
    {
        if (page >= m_file.images.Count())
            return kFormatInvalidPageNumber;
        const GifImageRecord& image = m_file.images[page];
        // The image's own table decides where it has one, otherwise the global table does. With 8
        // bits, biClrUsed becomes 256 and the image type lands seven places after Indexed1.
        const uint32_t bits = GifTableBits(m_file.TableFlagsOf(image));
        // A page has the size of the whole screen, not of the image's area, because it shows the
        // composed picture.
        DescribePage(info, m_file.width, m_file.height, PixelFormat::Indexed);
        info.header.biClrUsed = 1u << bits;
        // The file counts in hundredths of a second and the page in milliseconds, so a delay of 5
        // becomes 50.
        info.frameDelay = image.control.delay * kGifMillisecondsPerTick;
        if (image.control.transparentIndex)
            info.transparent = *image.control.transparentIndex;

        const CStrBufW& comment = m_file.comment;
        // An empty comment short-circuits to success and leaves the property unset. A false answer
        // from either setter is reported as lack of memory.
        return OutOfMemoryUnless(
            PropList_SetAll(info.properties, {{kPropFormat, kGifDescriptor.id},
                                              {kPropImageType, ToUnderlying(ImageType::Indexed1) + bits - 1},
                                              {kPropBitsPerPixel, bits},
                                              {kPropCompression, FormatCompression::Lzw},
                                              {kPropInterlaced, image.IsInterlaced()}}) &&
            (comment.IsEmpty() || PropList_SetText(info.properties, kPropComment, comment.Text(), comment.Length())));
    }

    ResultCode Gif_ReadAllPages(CStream& stream, PageInfos infos, std::span<PageOpList>, ProgressRecord& progress)
    {
        return Gif_ComposePages(stream, m_file, infos, progress);
    }

    ResultCode WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& progress)
    {
        return Gif_WritePages(stream, infos, rows, progress);
    }

private:
    GifStructure m_file;
};

} // namespace

constinit const FormatCoderTable kGifCoder{
    .probe = Gif_Probe,
    .create = kCreateSlot<GifHandle>,
    .release = kReleaseSlot<GifHandle>,
    .open = kCoderSlot<&GifHandle::Gif_Open>,
    .pageInfo = kCoderSlot<&GifHandle::Gif_GetPageInfo>,
    .readAllPages = kCoderSlot<&GifHandle::Gif_ReadAllPages>,
    .prepareWrite = Gif_PrepareWrite,
    .writePage = kCoderSlot<&GifHandle::WritePages>,
};
