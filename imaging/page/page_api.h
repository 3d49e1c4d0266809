// The flat interface through which the rest of the program handles pages; imaging/gdi/page_drawing.h has the part that
// needs a device context. Every function checks its handles, and a null rectangle is the whole picture unless noted.
#pragma once

#include "imaging/page/image_page.h"

// A page, or in its place a format query. A query touches no page: the function answers kOk when it would accept a page
// of that format, and otherwise kImgConversionNeeded, with the format that the page would need written back.
class PageOrFormat
{
public:
    PageOrFormat(CImagePage* page) : m_handle(page) {}
    PageOrFormat(PixelFormat* query) : m_handle(query) {}
    PageOrFormat(std::nullptr_t) {}

    // Each is null when the handle is of the other kind, or null.
    CImagePage* Page() const { return IsPage(m_handle) ? static_cast<CImagePage*>(m_handle) : nullptr; }
    PixelFormat* Query() const { return IsPage(m_handle) ? nullptr : static_cast<PixelFormat*>(m_handle); }

    // As Query, but also null for a number that is too large to be meant as a format.
    PixelFormat* CheckedQuery() const;

private:
    void* m_handle = nullptr;
};

// The answer to a query, given whether a routine was found and which format it would take.
ResultCode AnswerFormatQuery(PixelFormat& query, bool accepted, PixelFormat needed);

ResultCode Page_Create(uint32_t width, uint32_t height, PixelFormat format, Colour fill, OwnedPage& page);
ResultCode Page_Duplicate(const CImagePage* page, OwnedPage& copy, const Rect* rect = nullptr);

// These answer for an undecoded page too. Any output may be null.
ResultCode Page_GetSize(const CImagePage* page, uint32_t* width, uint32_t* height);
ResultCode Page_GetFormat(const CImagePage* page, PixelFormat* format);
ResultCode Page_GetPropertyInt(const CImagePage* page, PropKey key, uint32_t* value);
ResultCode Page_GetPropertyDouble(const CImagePage* page, PropKey key, double* value);

// A success is the count of characters needed, terminator included. A text that is cut is still terminated.
ResultCode Page_GetPropertyString(const CImagePage* page, PropKey key, wchar_t* buffer, uint32_t bufferSize);

ResultCode Page_Convert(CImagePage* page, PixelFormat format);
ResultCode Page_FillChannel(PageOrFormat page, const Rect* rect, Channel channel, uint8_t value);

// Refuses a null rectangle.
ResultCode Page_Blit(PageOrFormat destination, const Rect* rect, PageOrFormat source, int32_t sourceX, int32_t sourceY,
                     PixelOpFlags flags = PixelOpFlags::None);

// A vector page only takes the new size. A query receives the format that the result would need.
ResultCode Page_Resize(PageOrFormat page, uint32_t width, uint32_t height, ResizeFilter filter);
ResultCode Page_ResizeInto(PageOrFormat destination, const Rect* destinationRect, PageOrFormat source,
                           const Rect* sourceRect, ResizeFilter filter);

// Counter-clockwise. Right angles are exact; any other fills the corners with the background.
ResultCode Page_Rotate(PageOrFormat page, double degrees, Colour background, bool smooth,
                       PixelOpFlags flags = PixelOpFlags::None);

ResultCode Page_LockRect(PageOrFormat page, const Rect* rect, LockFlags flags, FrameBufLock* lock);
ResultCode Page_UnlockRect(PageOrFormat page, const FrameBufLock* lock);
