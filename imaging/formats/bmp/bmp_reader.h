// The reading side of the BMP module.
#pragma once

#include "imaging/formats/bmp/bmp_format.h"
#include "imaging/formats/bmp/bmp_header.h"

ProbeVerdict Bmp_Probe(CStream& stream);

class CBmpReader : public CMemObject
{
public:
    ResultCode Bmp_Open(CStream& stream, uint32_t& pageCount);

    // The file starts at the stream's position, to which the stream returns.
    ResultCode Bmp_GetPageInfo(uint32_t page, CStream& stream, PageInfo& info);

    // Pixel data that ends early gives the rows that it has, and the warning that every reader gives for that.
    ResultCode Bmp_ReadPage(uint32_t page, CStream& stream, PageInfo& info, PageOpList& ops, ProgressRecord& progress);

private:
    ResultCode ReadPalette(CStream& stream, Palette& palette) const;
    bool SetProperties(PropList& properties) const;
    ResultCode ReadPixels(CStream& stream, PageInfo& info, ProgressRecord& progress) const;

    BmpHeader m_header;
    int64_t m_fileStart = 0;
};
