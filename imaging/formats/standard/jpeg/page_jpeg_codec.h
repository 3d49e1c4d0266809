// Connects the JPEG codec to one plane of a page. The JPEG and JNG formats add where the compressed bytes are.
#pragma once

#include "codecs/jpeg/jpeg_codec.h"
#include "imaging/formats/standard/jpeg/planes.h"
#include "imaging/formats/standard/page_rows.h"

class PageJpegCodec : public CJpegCodec
{
public:
    // The data must have the page's size and the plane's components. Damage after the first row is a warning.
    ResultCode DecodePlane(PageInfo& info, Plane plane, RowProgress& progress);

    // The rows of a page with alpha come from its frame buffer, all others from `rows`.
    ResultCode EncodePlane(PageInfo& info, Plane plane, const RowSource& rows, uint8_t quality, RowProgress& progress);

private:
    // Answers the bytes delivered: 0 at the end of the data, and when it cannot be read.
    virtual size_t ReadJpegData(MutableByteSpan buffer) = 0;
    virtual ResultCode WriteJpegData(ByteSpan data) = 0;

    uint32_t Read(MutableByteSpan buffer) final;
    void Write(ByteSpan data) final;
    void PutPixels(ByteSpan samples) final;
    uint8_t* RowInPlace() final;
    void GetPixels(MutableByteSpan samples) final;

    void AbandonIfFailed(ResultCode result);

    struct Pass
    {
        PageInfo* info = nullptr;
        Plane plane = Plane::Colour;
        RowProgress* progress = nullptr;
        RowSource rows;
        uint32_t nextRow = 0;
        bool dataEnded = false;
        bool madeUpRows = false; // the codec goes on with grey when the data ends early
        ResultCode failure = kOk;

        bool IsColour() const { return plane == Plane::Colour && IsTrueColour(info->format); }

        // The page's rows take the samples as they are decoded.
        bool InPlace() const { return plane == Plane::Colour && !HasAlpha(info->format); }
    };

    Pass m_pass;
    ScopedFrameLock m_rowInPlace;
    ByteBuffer m_sourceRow;
};
