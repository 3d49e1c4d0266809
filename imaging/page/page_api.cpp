#include "imaging/page/page_api.h"

#include "imaging/pixels/blit.h"
#include "imaging/pixels/fill.h"
#include "imaging/resample/resize.h"
#include "imaging/rotate/free_rotation.h"

namespace
{

constexpr uint32_t kLargestQuery = 0xFFFF;

// `select(format, needed)` answers a routine or null.
template <typename Select>
ResultCode AskSelector(PageOrFormat handle, Select select)
{
    PixelFormat* query = handle.CheckedQuery();
    if (!query)
        return kImgInvalidArgument;
    PixelFormat needed;
    const bool accepted = select(*query, needed) != nullptr;
    return AnswerFormatQuery(*query, accepted, needed);
}

// The same for two handles, of which one may be a page. `select` takes a format and its needed output for each.
template <typename Select>
ResultCode AskPairSelector(PageOrFormat first, PageOrFormat second, Select select)
{
    if ((!first.Page() && !first.Query()) || (!second.Page() && !second.Query()))
        return kImgInvalidArgument;
    const auto formatOf = [](PageOrFormat handle) {
        return handle.Page() ? handle.Page()->info.format : *handle.Query();
    };

    PixelFormat neededFirst;
    PixelFormat neededSecond;
    if (select(formatOf(first), neededFirst, formatOf(second), neededSecond))
        return kOk;
    if (PixelFormat* query = first.Query())
        *query = neededFirst;
    if (PixelFormat* query = second.Query())
        *query = neededSecond;
    return kImgConversionNeeded;
}

ResultCode AskCanLock(PageOrFormat handle)
{
    PixelFormat* query = handle.CheckedQuery();
    return query ? AnswerFormatQuery(*query, IsRaster(*query), PixelFormat::Bgra32) : kImgInvalidArgument;
}

template <typename T>
ResultCode Deliver(std::optional<T> value, T* output)
{
    if (value && output)
        *output = *value;
    return value ? kOk : kImgParameterNotSet;
}

} // namespace

PixelFormat* PageOrFormat::CheckedQuery() const
{
    PixelFormat* query = Query();
    return query && ToUnderlying(*query) <= kLargestQuery ? query : nullptr;
}

ResultCode AnswerFormatQuery(PixelFormat& query, bool accepted, PixelFormat needed)
{
    if (accepted)
        return kOk;
    query = needed;
    return kImgConversionNeeded;
}

ResultCode Page_Create(uint32_t width, uint32_t height, PixelFormat format, Colour fill, OwnedPage& page)
{
    ResultCode result = kOk;
    page = Page_New(width, height, format, fill, &result);
    return result;
}

ResultCode Page_Duplicate(const CImagePage* page, OwnedPage& copy, const Rect* rect)
{
    return IsPage(page) ? Page_DuplicateInner(*page, copy, rect) : kImgInvalidArgument;
}

ResultCode Page_GetSize(const CImagePage* page, uint32_t* width, uint32_t* height)
{
    if (!IsPage(page))
        return kImgInvalidArgument;
    if (width)
        *width = page->info.Width();
    if (height)
        *height = page->info.Height();
    return kOk;
}

ResultCode Page_GetFormat(const CImagePage* page, PixelFormat* format)
{
    return IsPage(page) ? Deliver(std::optional(page->info.format), format) : kImgInvalidArgument;
}

ResultCode Page_GetPropertyInt(const CImagePage* page, PropKey key, uint32_t* value)
{
    return IsPage(page) ? Deliver(PropList_GetInt(page->info.properties, key), value) : kImgInvalidArgument;
}

ResultCode Page_GetPropertyDouble(const CImagePage* page, PropKey key, double* value)
{
    return IsPage(page) ? Deliver(PropList_GetDouble(page->info.properties, key), value) : kImgInvalidArgument;
}

ResultCode Page_GetPropertyString(const CImagePage* page, PropKey key, wchar_t* buffer, uint32_t bufferSize)
{
    if (!IsPage(page))
        return kImgInvalidArgument;
    const CStrBufW* text = PropList_GetText(page->info.properties, key);
    if (!text)
        return kImgParameterNotSet;
    if (buffer && bufferSize > 0)
        buffer[text->View().copy(buffer, bufferSize - 1)] = L'\0';
    return ResultCode{static_cast<uint32_t>(text->Length()) + 1};
}

ResultCode Page_Convert(CImagePage* page, PixelFormat format)
{
    return IsPage(page) ? Page_ConvertInner(*page, format) : kImgInvalidArgument;
}

ResultCode Page_FillChannel(PageOrFormat page, const Rect* rect, Channel channel, uint8_t value)
{
    if (page.Page())
        return Page_FillChannelInner(*page.Page(), channel, rect, value);
    return AskSelector(page, [=](PixelFormat format, PixelFormat& needed) {
        return SelectFillChannelRoutine(format, needed, channel);
    });
}

ResultCode Page_Blit(PageOrFormat destination, const Rect* rect, PageOrFormat source, int32_t sourceX, int32_t sourceY,
                     PixelOpFlags flags)
{
    if (destination.Page() && source.Page())
        return Page_BlitInner(*destination.Page(), rect, *source.Page(), sourceX, sourceY, flags);
    return AskPairSelector(destination, source, SelectBlitRoutine);
}

ResultCode Page_Resize(PageOrFormat page, uint32_t width, uint32_t height, ResizeFilter filter)
{
    if (page.Page())
        return Page_ResizeInner(*page.Page(), width, height, filter);
    return AskSelector(page, [=](PixelFormat format, PixelFormat& needed) {
        PixelFormat neededSource;
        return SelectResizeRoutine(format, neededSource, format, needed, filter);
    });
}

ResultCode Page_ResizeInto(PageOrFormat destination, const Rect* destinationRect, PageOrFormat source,
                           const Rect* sourceRect, ResizeFilter filter)
{
    if (destination.Page() && source.Page())
        return Page_ResizeIntoInner(*destination.Page(), *source.Page(), sourceRect, destinationRect, filter);
    return AskPairSelector(source, destination,
                           [=](auto&&... formats) { return SelectResizeRoutine(formats..., filter); });
}

ResultCode Page_Rotate(PageOrFormat page, double degrees, Colour background, bool smooth, PixelOpFlags flags)
{
    if (page.Page())
        return Page_RotateInner(*page.Page(), degrees, background, smooth, flags);
    return AskSelector(
        page, [=](PixelFormat format, PixelFormat& needed) { return SelectFreeRotateRoutine(format, needed, smooth); });
}

ResultCode Page_LockRect(PageOrFormat page, const Rect* rect, LockFlags flags, FrameBufLock* lock)
{
    if (!page.Page())
        return AskCanLock(page);
    return lock ? Page_LockRectInner(*page.Page(), rect, flags, *lock) : kImgInvalidArgument;
}

ResultCode Page_UnlockRect(PageOrFormat page, const FrameBufLock* lock)
{
    return page.Page() ? Page_UnlockRectInner(*page.Page(), lock) : AskCanLock(page);
}
