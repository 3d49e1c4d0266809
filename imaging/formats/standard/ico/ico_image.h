// One image of an icon file: a bitmap, and a mask that says which of its pixels are transparent.
#pragma once

#include "foundation/streams/stream.h"
#include "imaging/page_info.h"

class IcoImage
{
public:
    // Reads header and palette. An image that is no bitmap, such as a PNG file, counts as corrupt.
    ResultCode Open(CStream& stream, int64_t position);

    uint32_t BitCount() const { return m_header.biBitCount; }
    ImageType Type() const;

    // Into a Bgra32 page. What lies to the right of the page or below it is dropped.
    ResultCode Decode(CStream& stream, PageInfo& info, ProgressRecord& record) const;

private:
    BitmapInfoHeader m_header; // the height counts the rows of bitmap and mask together
    Palette m_palette{};
    int64_t m_dataPosition = 0;
};
