// The life of a page: making, copying and destroying it, and its storage.
#include "imaging/page/image_page.h"

#include "foundation/system/file.h"
#include "imaging/pixels/blit.h"
#include "imaging/pixels/fill.h"
#include "imaging/registry/image_file.h"
#include "imaging/registry/img_lib.h"

namespace
{

ResultCode MakeFilled(CImagePage& page, uint32_t width, uint32_t height, PixelFormat format, Colour colour)
{
    // Size and format come first because Page_EnsureStorage takes the dimensions and the bit count
    // from them.
    page.info.SetSize(width, height);
    page.info.SetFormat(format, 0);
    page.info.SetGrayRampIfGray();
    RETURN_IF_FAILED(Page_EnsureStorage(page));

    PixelFormat needed;
    const FillRoutine fill = SelectFillRoutine(format, needed);
    if (!fill)
        return kImgInternalError;
    return fill(page.info, nullptr, colour, PixelOpFlags::ExactOrAddColour | PixelOpFlags::Alpha, page.progress);
}

// Expects a cleared destination and may leave it half filled on failure. Page_CopyFrom takes care
// of both.
ResultCode CopyContents(CImagePage& destination, const CImagePage& source, ProgressRecord* progress, bool copyPixels)
{
    const PageInfo& from = source.info;
    PageInfo& to = destination.info;
    to.format = from.format;
    to.decodeState = from.decodeState;
    to.header = from.header;
    to.palette = from.palette;
    to.background = from.background;
    to.transparent = from.transparent;
    to.frameDelay = from.frameDelay;
    to.decoderBytes = from.decoderBytes;
    // The handler is set before the steps that can fail. When one does, Page_Clear calls the
    // handler's release on a copy that is only partly filled.
    destination.handler = source.handler;
    if (!PropList_CopyFrom(to.properties, &from.properties))
        return kImgOutOfMemory;

    // A vector page is copied by its handler, whatever copyPixels says.
    if (from.format == PixelFormat::Vector)
        return source.handler && source.handler->copy ? source.handler->copy(from, to) : kImgInternalError;
    if (!copyPixels || !from.frame)
        return kOk;
    // The new frame takes the alignment of the source's rows but the storage settings of the
    // destination.
    RETURN_IF_FAILED(CreatePixelStorage(destination.storage, from.Width(), from.Height(), from.header.biBitCount,
                                        from.frame->Alignment(), to.frame));
    return to.frame->CreateCopyOf(*from.frame, progress);
}

ResultCode CopyRectangle(CImagePage& copy, const PageInfo& source, const Rect& rect)
{
    // Replaces the full size that came with the copied header. The copy has no frame yet, so
    // storage is made for the rectangle alone.
    copy.info.SetSize(RectWidth(rect), RectHeight(rect));
    RETURN_IF_FAILED(Page_EnsureStorage(copy));
    return CopyPixelValues(copy.info, source, rect.left, rect.top, copy.progress);
}

} // namespace

CImagePage::CImagePage()
{
    // Without its folder the page can still live in memory.
    static_cast<void>(SetStorage(nullptr, 0, 0, ImgLib().storage.mode));
}

CImagePage::~CImagePage()
{
    // The file lets go of the page while the page is still whole. Its contents are released after
    // that.
    if (owner)
        ImgFile_DetachPageInner(*owner, *this);
    Page_Clear(*this);
}

ResultCode CImagePage::SetStorage(const wchar_t* folder, uint32_t windowBytes, uint32_t memoryLimit, StorageMode mode,
                                  bool testFolder)
{
    const StorageSettings& defaults = ImgLib().storage;
    std::wstring_view chosen = TextView(folder);
    // The default folder is taken as it is, and only one chosen by the caller can be tested. A
    // failed test returns before any setting has changed.
    if (chosen.empty())
        chosen = defaults.tempFolder;
    else if (testFolder)
        RETURN_IF_FAILED(TestTempFolder(folder));

    // Zero stands for the default, and the lower limit applies to the default too.
    storage.windowBytes = std::max(windowBytes ? windowBytes : defaults.windowBytes, StorageSettings::kLeastBytes);
    storage.memoryLimit = std::clamp(memoryLimit ? memoryLimit : defaults.memoryLimit, StorageSettings::kLeastBytes,
                                     StorageSettings::kMostMemoryBytes);
    storage.mode = mode;
    storage.tempFolder = StrBufConcatW(chosen, chosen.empty() || chosen.ends_with(L'\\') ? L"" : L"\\");
    // An empty result from a folder that was not empty means that the allocation failed.
    return storage.tempFolder.IsEmpty() && !chosen.empty() ? kImgOutOfMemory : kOk;
}

OwnedPage Page_New(uint32_t width, uint32_t height, PixelFormat format, Colour fill, ResultCode* result)
{
    OwnedPage page;
    // This answer stands when the format is not a raster one.
    ResultCode code = kImgInvalidPageFormat;
    if (IsRaster(format))
    {
        page.reset(new CImagePage);
        code = page ? MakeFilled(*page, width, height, format, fill) : kImgOutOfMemory;
    }
    if (result)
        *result = code;
    // On failure the unfinished page is destroyed on return, and the caller gets null.
    return Failed(code) ? nullptr : std::move(page);
}

ResultCode Page_Release(CImagePage* page)
{
    if (page && !IsPage(page))
        return kImgInvalidArgument;
    // A page that belongs to a file is left alone, and the call still succeeds. Null is accepted
    // as well.
    if (page && !page->owner)
        Page_Destroy(page);
    return kOk;
}

void Page_Destroy(CImagePage* page)
{
    delete page;
}

// Empties the page but keeps its storage settings, its owner and its progress record.
void Page_Clear(CImagePage& page)
{
    PageInfo& info = page.info;
    // The handler's release comes first because it needs the page's information as the handler
    // left it.
    if (page.handler && page.handler->release)
        static_cast<void>(page.handler->release(info));
    page.handler = nullptr;
    // A device context still on loan goes away here, and what was drawn on it is not copied back.
    page.lent.reset();
    info.SetFormat(PixelFormat::None);
    info.SetSize(0, 0);
    info.decodeState = kPageDecoded;
    info.decoderBytes = 0;
    PropList_Clear(info.properties);
    info.frame.reset();
    // An assignment, not an addition: changes noted earlier no longer apply to an empty page.
    page.changes = PageChanges::Storage;
}

ResultCode Page_CreateStorage(const CImagePage& page, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                              Owned<CFrameBuffer>& frame)
{
    return CreatePixelStorage(page.storage, width, height, bitsPerPixel, kRowAlignment, frame);
}

ResultCode Page_EnsureStorage(CImagePage& page)
{
    PageInfo& info = page.info;
    // An existing frame is kept whatever its size, so repeated calls do no harm, but a caller that
    // changes the size has to drop the old frame first.
    if (info.format == PixelFormat::Vector || info.frame)
        return kOk;
    // A decoder's buffers share the budget only with the page that it is about to fill.
    const uint64_t decoderBytes = info.IsDecoded() ? 0 : info.decoderBytes;
    return CreatePixelStorage(page.storage, info.Width(), info.Height(), info.header.biBitCount, kRowAlignment,
                              info.frame, decoderBytes);
}

// The frame must not be null. The page takes its size from the frame, while format and palette
// stay as they are.
void Page_AdoptStorage(CImagePage& page, Owned<CFrameBuffer> frame)
{
    page.info.SetSize(frame->Width(), frame->Height());
    page.info.frame = std::move(frame);
    page.changes |= PageChanges::Pixels | PageChanges::Storage;
}

bool IsPage(const void* handle)
{
    // Compares the first four bytes with the magic number, so that number has to stay at the very
    // start of a page. The handle must be null or point to at least four readable bytes.
    return handle && LoadLe<uint32_t>(static_cast<const uint8_t*>(handle)) == CImagePage::kMagic;
}

ResultCode Page_CheckReady(const CImagePage* page)
{
    if (!IsPage(page))
        return kImgInvalidArgument;
    if (!page->info.IsDecoded())
        return kImgPageNotDecoded;
    // Tested last, so kImgDcInUse also tells that the page is valid and decoded.
    // Page_ReleaseDCInner relies on that.
    return page->lent ? kImgDcInUse : kOk;
}

ResultCode Page_CopyFrom(CImagePage& destination, const CImagePage& source, ProgressRecord* progress, bool copyPixels)
{
    // The destination is emptied before the source is read, so the two must be different pages.
    Page_Clear(destination);
    const ResultCode result = CopyContents(destination, source, progress, copyPixels);
    if (Failed(result))
        Page_Clear(destination);
    return result;
}

ResultCode Page_DuplicateInner(const CImagePage& page, OwnedPage& copy, const Rect* rect)
{
    RETURN_IF_FAILED(Page_CheckReady(&page));
    const Rect area = rect ? *rect : page.info.Bounds();
    if (HasNoPixels(area))
        return kImgInvalidArgument;
    const bool isVector = page.info.format == PixelFormat::Vector;
    // A vector page can be duplicated only as a whole, because the handler's copy takes no
    // rectangle.
    if (isVector && area != page.info.Bounds())
        return kImgInvalidPageFormat;

    OwnedPage made(new CImagePage);
    if (!made)
        return kImgOutOfMemory;
    // The pixels are left out here, so that CopyRectangle can allocate just the wanted area. A
    // vector page is complete after this call.
    RETURN_IF_FAILED(Page_CopyFrom(*made, page, nullptr, false));
    // Set before the pixels are copied, so that the copying already reports to the source page's
    // callback.
    made->progress = {page.progress.callback, page.progress.user};
    if (!isVector)
        RETURN_IF_FAILED(CopyRectangle(*made, page.info, area));
    copy = std::move(made);
    return kOk;
}
