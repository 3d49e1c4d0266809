// The one image object of the library: a raster picture in one of six pixel formats, or a vector picture. A page
// belongs to one thread at a time. Code outside the imaging library uses it through page_api.h.
#pragma once

#include "imaging/page/storage.h"
#include "imaging/registry/format_plugin.h"

struct CImageFile;

enum class PageChanges : uint32_t
{
    None = 0,
    Pixels = 1,
    Storage = 2, // or the size
};
DEFINE_FLAG_OPERATORS(PageChanges)

// The GDI objects through which a page is lent out as a device context.
class CLentSurface : public CMemObject
{
public:
    virtual ~CLentSurface() = default;
};

struct CImagePage : CMemObject
{
    static constexpr uint32_t kMagic = FourCcBe("PAGE");

    CImagePage();
    CImagePage(const CImagePage&) = delete;
    CImagePage& operator=(const CImagePage&) = delete;
    ~CImagePage();

    // No folder and sizes of 0 stand for the registry's defaults.
    ResultCode SetStorage(const wchar_t* folder, uint32_t windowBytes, uint32_t memoryLimit, StorageMode mode,
                          bool testFolder = false);

    uint32_t magic = kMagic; // first, since it tells a page from a format query
    PageInfo info;
    PageChanges changes = PageChanges::None;
    const VectorHandlerTable* handler = nullptr; // its slots are null for a raster page that came from a file
    Owned<CLentSurface> lent;
    ProgressRecord progress; // hears of operations for which the caller gives no record
    StorageSettings storage;
    CImageFile* owner = nullptr; // the reader that holds the page
};

// Null is accepted. A page that a reader still holds is left to the reader.
ResultCode Page_Release(CImagePage* page);

struct PageReleaser
{
    void operator()(CImagePage* page) const { static_cast<void>(Page_Release(page)); }
};
using OwnedPage = std::unique_ptr<CImagePage, PageReleaser>;

// An indexed page gets the fill colour as its only palette entry; a page with alpha takes the colour's.
OwnedPage Page_New(uint32_t width, uint32_t height, PixelFormat format, Colour fill, ResultCode* result = nullptr);

// Destroys and frees the page, also one that a reader holds.
void Page_Destroy(CImagePage* page);
void Page_Clear(CImagePage& page);

ResultCode Page_CreateStorage(const CImagePage& page, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                              Owned<CFrameBuffer>& frame);

// Gives a raster page that has none the storage which its header asks for.
ResultCode Page_EnsureStorage(CImagePage& page);

// Replaces the pixels, and takes the size from them.
void Page_AdoptStorage(CImagePage& page, Owned<CFrameBuffer> frame);

bool IsPage(const void* handle);

// Fails for what is no page, is not decoded, or is lent out as a device context. Every operation starts with it.
ResultCode Page_CheckReady(const CImagePage* page);

ResultCode Page_CopyFrom(CImagePage& destination, const CImagePage& source, ProgressRecord* progress, bool copyPixels);

// A null rectangle is the whole picture, except in Page_BlitInner.
ResultCode Page_DuplicateInner(const CImagePage& page, OwnedPage& copy, const Rect* rect);
ResultCode Page_ConvertInner(CImagePage& page, PixelFormat format);
ResultCode Page_ApplyOps(CImagePage& page, const PageOpList& ops, StagedProgress& progress);
ResultCode Page_SwapChannels(CImagePage& page, PageOpCode order, ProgressRecord& progress);
ResultCode Page_ResizeInner(CImagePage& page, uint32_t width, uint32_t height, ResizeFilter filter);
ResultCode Page_ResizeIntoInner(CImagePage& destination, const CImagePage& source, const Rect* sourceRect,
                                const Rect* destinationRect, ResizeFilter filter);
ResultCode Page_ResizeRect(CImagePage& destination, const CImagePage& source, SubPixelRect sourceRect,
                           const Rect* destinationRect, ResizeFilter filter);
ResultCode Page_RotateInner(CImagePage& page, double degrees, Colour background, bool smooth, PixelOpFlags flags);
ResultCode Page_RotateRight(CImagePage& page, RightAngle angle, ProgressRecord& progress);
ResultCode Page_BlitInner(CImagePage& destination, const Rect* rect, const CImagePage& source, int32_t sourceX,
                          int32_t sourceY, PixelOpFlags flags);
ResultCode Page_FillChannelInner(CImagePage& page, Channel channel, const Rect* rect, uint8_t value);
ResultCode Page_LockRectInner(CImagePage& page, const Rect* rect, LockFlags flags, FrameBufLock& lock);
ResultCode Page_UnlockRectInner(CImagePage& page, const FrameBufLock* lock);
