// The PNG format's coder: what it learns from the chunks before the image data, and how that becomes a page.
#pragma once

#include "imaging/formats/standard/png/ancillary_data.h"
#include "imaging/formats/standard/png/png_colours.h"
#include "imaging/registry/format_plugin.h"

class PngCodec : public CMemObject
{
public:
    ResultCode OpenHeader(CStream& stream, uint32_t& pageCount);
    ResultCode GetPageInfo(uint32_t page, CStream& stream, PageInfo& info);

    // Leaves true colour as R, G, B, and asks for the swap and the gamma correction in `ops`.
    ResultCode ReadImage(uint32_t page, CStream& stream, PageInfo& info, PageOpList& ops, ProgressRecord& progress);

private:
    enum class HeaderPass
    {
        UpToImageData,
        WholeFile,
    };

    ResultCode EnsureHeader(CStream& stream, HeaderPass pass);
    ResultCode ReadHeaderChunks(CStream& stream, HeaderPass pass);
    ResultCode ReadChunk(PngChunkStream& chunks);
    ResultCode Png_ReadIHDR(PngChunkStream& chunks);
    PixelFormat PageFormat() const;

    bool m_signatureChecked = false;
    std::optional<PngHeader> m_header;
    std::optional<int64_t> m_firstIdat;
    PngColours m_colours;
    PngAncillaryData m_ancillary;
};
